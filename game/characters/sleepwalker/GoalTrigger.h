#pragma once

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/characters/walker/PlayRirAnimationEventArgs.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

// The bed's trigger: the sleepwalker walking into it wins the level; the creature leaves two seconds later.
class GoalTrigger : public Script {
public:
    static constexpr float DESPAWN_DELAY = 2.0f;

    // FallOnBed; the sender is the trigger.
    engine::EventHandler<PlayRirAnimationEventArgs> PlayAnimation;

    void OnTriggerEnter(engine::Collider* other) override;

private:
    engine::Routine DespawnCreatureLater();

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
