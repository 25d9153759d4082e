#include "engine/audio/AudioVoice.h"

#include <utility>

#include "engine/audio/AudioBackend.h"

namespace engine {
namespace {
std::function<std::unique_ptr<AudioVoice>()>& Factory() {
    static std::function<std::unique_ptr<AudioVoice>()> factory;
    return factory;
}
}  // namespace

void AudioVoice::SetFactory(std::function<std::unique_ptr<AudioVoice>()> factory) { Factory() = std::move(factory); }

std::unique_ptr<AudioVoice> AudioVoice::Create() {
    if (Factory())
        if (auto voice = Factory()()) return voice;
    if (AudioBackend* backend = AudioBackend::Current())
        if (auto voice = backend->CreateVoice()) return voice;
    return std::make_unique<AudioVoice>();
}

}  // namespace engine
