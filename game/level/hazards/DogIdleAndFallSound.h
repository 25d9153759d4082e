#pragma once

#include <memory>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/BoxCollider.h"
#include "game/common/Script.h"
#include "game/level/audio/NoRepeatRandom.h"

namespace engine {
class TypeRegistry;
}

// A dog's growls every little while, and its yelp when it runs off the floor (once; it stops growling then).
class DogIdleAndFallSound : public Script {
public:
    std::vector<engine::Ref<engine::AudioClip>> groarSounds;
    engine::Ref<engine::AudioClip> fallSound;
    float delayBetweenGroars = 4.0f;
    float maxRandomDelay = 2.0f;
    float randomDelay = 0.0f;
    float lastGroarSound = 0.0f;
    bool fallSoundPlayed = false;
    engine::Ref<engine::Animation> CachedDogAnimation;
    std::unique_ptr<NoRepeatRandom> random;

    void Start() override;
    void FixedUpdate() override;
    static void RegisterType(engine::TypeRegistry& registry);

private:
    // The box the ray down last met and what the answer hung on: while the dog, that box and the ray's settings
    // are as they were, the ray would meet it again, so it is not cast.
    struct Ground {
        engine::Ref<engine::BoxCollider> box;
        uint64_t dogVersion = 0, boxVersion = 0;
        engine::Vector3 center, size;
        int layer = 0;
        bool trigger = false, queriesHitTriggers = false;
    };
    bool StandsOnGround();
    bool StillOnSameGround() const;
    Ground ground;
};
