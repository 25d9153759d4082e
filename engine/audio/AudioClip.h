#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class TypeRegistry;

// A sound as an asset: its name (Object::name), length, sample format and, when it was decoded from a file or made
// by code, its samples (16-bit, channels interleaved). A short Ogg Vorbis clip read from a file keeps its encoded
// bytes until its samples are first asked for (Samples(), which decodes them then): a level names many more
// sounds than it plays. A long clip (music) keeps its encoded Ogg Vorbis bytes and is decoded while it plays
// (IsStreamed). A data record ("type: AudioClip" with length, frequency, channels) has a length but no samples:
// it plays as silence for that long.
class AudioClip : public Object {
public:
    float length = 0.0f;    // seconds
    int frequency = 44100;  // samples per second
    int channels = 1;

    // Replaces the samples; length, frequency and channels follow. False (nothing changed) for a channel count
    // other than 1 or 2, a frequency outside 1..384000 or a sample count that is not whole frames.
    bool SetSamples(std::vector<int16_t> samples, int channelCount, int sampleRate);
    // Decodes the samples first when they are still encoded; a clip whose data turns out to be damaged then logs
    // one error line and stays silent.
    const std::vector<int16_t>& Samples() const {
        if (pending_) DecodePending();
        return samples_;
    }
    int FrameCount() const {
        if (pending_) return static_cast<int>(pendingFrames_);
        return channels > 0 ? static_cast<int>(samples_.size()) / channels : 0;
    }
    bool HasSamples() const { return !samples_.empty() || pending_ != nullptr; }
    // Frames per channel, the unit of a source's sample position: those held (decoded or not yet) or streamed;
    // for a clip without sound (a data record), its length at its frequency.
    int64_t SampleCount() const;
    // Keeps the encoded Ogg Vorbis bytes of a clip of `frames` frames, whose samples are decoded on first use.
    void SetEncoded(std::shared_ptr<const std::vector<uint8_t>> encoded, int channelCount, int sampleRate,
                    int64_t frames);
    // Whether the samples are still encoded.
    bool IsDecodePending() const { return pending_ != nullptr; }

    // Makes the clip a streamed one: encoded bytes that AudioStream reads, with their format and length in frames.
    void SetStream(std::shared_ptr<const std::vector<uint8_t>> encoded, int channelCount, int sampleRate,
                   int64_t frames);
    bool IsStreamed() const { return encoded_ != nullptr; }
    const std::shared_ptr<const std::vector<uint8_t>>& EncodedBytes() const { return encoded_; }
    // Samples to play or a stream to read.
    bool HasSound() const { return HasSamples() || IsStreamed(); }

    // Where an audio backend keeps its copy of the samples (a device buffer), released with the clip or when the
    // samples change. `owner` tells apart the copies of different devices.
    std::shared_ptr<void> BackendBuffer(const void* owner) const { return owner == bufferOwner_ ? buffer_ : nullptr; }
    void SetBackendBuffer(const void* owner, std::shared_ptr<void> buffer) const {
        bufferOwner_ = owner;
        buffer_ = std::move(buffer);
    }

private:
    void DecodePending() const;
    // Drops the samples and the backend's buffer and takes the format of what comes instead.
    void ResetTo(int channelCount, int sampleRate, int64_t frames);

    mutable std::vector<int16_t> samples_;
    mutable std::shared_ptr<const std::vector<uint8_t>> pending_;
    int64_t pendingFrames_ = 0;
    std::shared_ptr<const std::vector<uint8_t>> encoded_;
    int64_t streamFrames_ = 0;
    mutable const void* bufferOwner_ = nullptr;
    mutable std::shared_ptr<void> buffer_;

public:
    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
