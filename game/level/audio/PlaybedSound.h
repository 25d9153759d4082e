#pragma once

#include "engine/audio/AudioSource.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

// Plays the bed's sound from an animation event.
class PlaybedSound : public Script {
public:
    engine::Ref<engine::AudioSource> bedAudioSource;

    void Start() override;
    void PlayBedSound();
    static void RegisterType(engine::TypeRegistry& registry);
};
