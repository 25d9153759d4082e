/*
 * Chooses the output for an audio source, falling through from factory to backend to the silent
 * base voice whenever one is absent or returns null, so Create never returns null.
 */
#include "engine/audio/AudioVoice.h"

#include <utility>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Runtime.h"

namespace engine {

void AudioVoice::SetFactory(std::function<std::unique_ptr<AudioVoice>()> factory) {
    auto& backends = Runtime::Get().Backends();
    if (factory)
        backends.Set(std::make_unique<AudioVoiceFactory>(AudioVoiceFactory{std::move(factory)}));
    else
        backends.Reset<AudioVoiceFactory>();
}

std::unique_ptr<AudioVoice> AudioVoice::Create() {
    // Without a runtime the factory lookup is skipped and the backend is asked next.
    if (Runtime::Exists())
        if (auto* factory = Runtime::Get().Backends().Find<AudioVoiceFactory>())
            if (auto voice = factory->create()) return voice;
    if (AudioBackend* backend = AudioBackend::Current())
        if (auto voice = backend->CreateVoice()) return voice;
    return std::make_unique<AudioVoice>();
}

}  // namespace engine
