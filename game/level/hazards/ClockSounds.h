#pragma once

#include <array>
#include <random>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/audio/AudioClip.h"
#include "game/characters/walker/WalkerMechanisms.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

class EntityMovement;

// An alarm clock's sounds: its rattling walk while it rolls during play, a knock when it turns at a solid object,
// and its fall off the floor, after which the clock removes itself.
class ClockSounds : public Script, public IWalkerBumpSound {
public:
    engine::Ref<engine::AudioClip> fallSound;
    std::vector<engine::Ref<engine::AudioClip>> brokenSounds;
    std::vector<engine::Ref<engine::AudioClip>> wheelSounds;
    std::vector<engine::Ref<engine::AudioClip>> collisionSounds;
    float fadeInTime = 1.0f;
    float maxVolume = 0.5f;
    int steps = 50;
    engine::Ref<EntityMovement> movementScript;
    bool fallSoundPlayed = false;
    bool walkSoundPlaying = false;
    bool gamePaused = false;
    engine::Ref<engine::Animation> CachedClockAnimation;
    // The walking loop's clips; only the first is ever filled.
    std::array<engine::Ref<engine::AudioClip>, 2> walkingSounds;
    std::vector<engine::Ref<engine::AudioSource>> audioSources;
    std::mt19937 random;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    // The clip it started, or null when it has no collision sounds or no source.
    engine::AudioClip* PlayRandomCollision();
    engine::AudioClip* PlayBumpSound() override { return PlayRandomCollision(); }

private:
    int Draw(int count);

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
