#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"
#include "game/characters/walker/PlayRirAnimationEventArgs.h"
#include "game/common/Script.h"
#include "game/level/hazards/PlayDogAnimationEventArgs.h"

namespace engine {
class TypeRegistry;
}

// A dog's contact trigger: touching the sleepwalker while he is walking (or blown, jumping, landing) wakes him,
// and the dog barks. Its events are raised with no sender.
class DogRirCollider : public Script {
public:
    engine::EventHandler<PlayRirAnimationEventArgs> PlayRirAnimation;
    engine::EventHandler<PlayDogAnimationEventArgs> PlayDogAnimation;
    std::vector<engine::Ref<engine::AudioClip>> wakeUpRirSounds;

    void OnTriggerEnter(engine::Collider* other) override;
    static void RegisterType(engine::TypeRegistry& registry);
};
