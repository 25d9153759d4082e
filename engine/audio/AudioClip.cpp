/*
 * Keeps a clip's sound in one of three forms: decoded samples, encoded bytes awaiting their first
 * use, or encoded bytes for streaming. Each setter drops the other forms and the backend's buffer,
 * so the format fields describe the form now held. DecodePending moves a clip from the second form
 * to the first.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <string>

#include "engine/audio/AudioClipFile.h"
#include "engine/core/Logger.h"
#include "engine/registry/TypeBuilder.h"

namespace engine {

bool AudioClip::SetSamples(std::vector<int16_t> samples, int channelCount, int sampleRate) {
    // Both checks come before any member changes, so a refused call leaves the clip as it was.
    if (channelCount < 1 || channelCount > 2 || sampleRate < 1 || sampleRate > 384000) return false;
    if (samples.size() % static_cast<size_t>(channelCount) != 0) return false;
    samples_ = std::move(samples);
    encoded_.reset();
    pending_.reset();
    channels = channelCount;
    frequency = sampleRate;
    // 88200 stereo samples at 44100 are 44100 frames, hence 1 second.
    length = static_cast<float>(static_cast<double>(samples_.size() / channelCount) / sampleRate);
    SetBackendBuffer(nullptr, nullptr);
    return true;
}

void AudioClip::SetStream(std::shared_ptr<const std::vector<uint8_t>> encoded, int channelCount, int sampleRate,
                          int64_t frames) {
    ResetTo(channelCount, sampleRate, frames);
    encoded_ = std::move(encoded);
    streamFrames_ = frames;
    pending_.reset();
}

int64_t AudioClip::SampleCount() const {
    if (pending_) return pendingFrames_;
    if (!samples_.empty()) return channels > 0 ? static_cast<int64_t>(samples_.size()) / channels : 0;
    if (encoded_) return streamFrames_;
    // Without sound data the count comes from the length, rounded: 0.5 seconds at 44100 gives
    // 22050.
    return length > 0.0f && frequency > 0 ? std::llround(static_cast<double>(length) * frequency) : 0;
}

void AudioClip::SetEncoded(std::shared_ptr<const std::vector<uint8_t>> encoded, int channelCount, int sampleRate,
                           int64_t frames) {
    ResetTo(channelCount, sampleRate, frames);
    pending_ = std::move(encoded);
    pendingFrames_ = frames;
    encoded_.reset();
}

void AudioClip::ResetTo(int channelCount, int sampleRate, int64_t frames) {
    samples_.clear();
    // clear() alone would keep the capacity; this asks for the memory back.
    samples_.shrink_to_fit();
    channels = channelCount;
    frequency = sampleRate;
    length = static_cast<float>(static_cast<double>(frames) / sampleRate);
    SetBackendBuffer(nullptr, nullptr);
}

void AudioClip::DecodePending() const {
    // Taking the bytes out first means a failed decode is not tried again. The clip then has no
    // samples, but keeps its length, and SampleCount falls back to it.
    std::shared_ptr<const std::vector<uint8_t>> bytes = std::move(pending_);
    pending_.reset();
    std::string error;
    std::vector<int16_t> decoded;
    if (!DecodeOggSamples(bytes, channels, pendingFrames_, decoded, error)) {
        // The pages were whole when the clip was read, so this is damage inside the encoded sound itself.
        Logger::Error("Audio clip '" + name + "': " + error + "; it stays silent.");
        return;
    }
    samples_ = std::move(decoded);
}

void AudioClip::RegisterType(TypeRegistry& registry) {
    registry.Register<AudioClip, Object>("AudioClip")
        .Field("length", &AudioClip::length)
        .Field("frequency", &AudioClip::frequency)
        .Field("channels", &AudioClip::channels);
}

}  // namespace engine
