#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// An Ogg Vorbis stream decoded a piece at a time from encoded bytes in memory: long clips (music) keep only their
// encoded bytes and every voice playing one reads its own stream.
class AudioStream {
public:
    ~AudioStream();
    AudioStream(const AudioStream&) = delete;
    AudioStream& operator=(const AudioStream&) = delete;

    // Null, with `error` saying why, when the bytes are not an Ogg Vorbis stream of one or two channels with a
    // known length.
    static std::unique_ptr<AudioStream> Open(std::shared_ptr<const std::vector<uint8_t>> bytes, std::string& error);
    // True when the bytes begin like an Ogg stream.
    static bool LooksLikeOgg(const std::vector<uint8_t>& bytes);

    int Channels() const { return channels_; }
    int Frequency() const { return frequency_; }
    int64_t FrameCount() const { return frames_; }

    // Moves to a frame (clamped to the stream); false when the stream cannot seek there.
    bool Seek(int64_t frame);
    // Reads up to `frames` frames of interleaved 16-bit samples; the number read, 0 at the end, -1 on corrupt data.
    int Read(int16_t* out, int frames);

    struct Decoder;  // the decoder's state, read by its byte callbacks

private:
    AudioStream() = default;

    std::shared_ptr<const std::vector<uint8_t>> bytes_;
    std::unique_ptr<Decoder> decoder_;
    int channels_ = 0;
    int frequency_ = 0;
    int64_t frames_ = 0;
};

}  // namespace engine
