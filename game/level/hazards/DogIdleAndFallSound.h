#pragma once

#include <memory>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/audio/AudioClip.h"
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
};
