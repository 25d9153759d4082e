#include "engine/audio/AudioClip.h"

namespace engine {

bool AudioClip::SetSamples(std::vector<int16_t> samples, int channelCount, int sampleRate) {
    if (channelCount < 1 || channelCount > 2 || sampleRate < 1 || sampleRate > 384000) return false;
    if (samples.size() % static_cast<size_t>(channelCount) != 0) return false;
    samples_ = std::move(samples);
    encoded_.reset();
    channels = channelCount;
    frequency = sampleRate;
    length = static_cast<float>(static_cast<double>(samples_.size() / channelCount) / sampleRate);
    SetBackendBuffer(nullptr, nullptr);
    return true;
}

void AudioClip::SetStream(std::shared_ptr<const std::vector<uint8_t>> encoded, int channelCount, int sampleRate,
                          int64_t frames) {
    encoded_ = std::move(encoded);
    samples_.clear();
    samples_.shrink_to_fit();
    channels = channelCount;
    frequency = sampleRate;
    length = static_cast<float>(static_cast<double>(frames) / sampleRate);
    SetBackendBuffer(nullptr, nullptr);
}

}  // namespace engine
