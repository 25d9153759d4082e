#include "engine/audio/AudioClip.h"

namespace engine {

bool AudioClip::SetSamples(std::vector<int16_t> samples, int channelCount, int sampleRate) {
    if (channelCount < 1 || channelCount > 2 || sampleRate < 1 || sampleRate > 384000) return false;
    if (samples.size() % static_cast<size_t>(channelCount) != 0) return false;
    samples_ = std::move(samples);
    channels = channelCount;
    frequency = sampleRate;
    length = static_cast<float>(static_cast<double>(samples_.size() / channelCount) / sampleRate);
    SetBackendBuffer(nullptr, nullptr);
    return true;
}

}  // namespace engine
