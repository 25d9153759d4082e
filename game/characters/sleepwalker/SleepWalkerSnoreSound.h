#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

// The sleepwalker's snoring: calm, or quicker and stressed while the level heads for disaster. A collision
// sound silences it for the sound's length.
class SleepWalkerSnoreSound : public Script {
public:
    float calmDelayBetweenSnores = 5.0f;
    float stressedDelayBetweenSnores = 2.0f;
    std::vector<engine::Ref<engine::AudioClip>> calmSnoreSounds;
    std::vector<engine::Ref<engine::AudioClip>> stressedSnoreSounds;
    engine::Ref<engine::AudioSource> snoreSource;
    engine::Ref<engine::AudioSource> mumbleSource;
    float startTime = 0.0f;
    float delayBetweenSnores = 0.0f;
    std::vector<engine::Ref<engine::AudioClip>> snoreSounds;
    bool playSnore = true;
    float silenceUntill = 0.0f;

    void Start() override;
    void Update() override;
    void Silence(float duration);
    void PlayRandom();
    // The sound switch stops a snore that is sounding.
    void HandleToggleSound();
    static void RegisterType(engine::TypeRegistry& registry);
};
