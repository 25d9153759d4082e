#pragma once

#include "game/characters/sleepwalker/SleepwalkerAnimations.h"

namespace engine {
class TypeRegistry;
}

// The credits scene's animation hub: the game's, tied to the credits state machine, with the credits' own clips. A fall
// to death only makes the body kinematic; a respawn landing plays nothing; a landing plays "RirRespawnLand01"; after a
// respawn the credits state machine pauses and "RirRespawnFall01" plays, with no sound and no free fall.
class EndSceneSleepwalkerAnimations : public SleepwalkerAnimations {
public:
    float WalkAnimationSpeed = 1.3f;

    EndSceneSleepwalkerAnimations();
    void Awake() override;

protected:
    void SubscribeStateMachine(const Handler& handler) override;
    bool HandleOwnWay(AnimationType type) override;
    void Respawned() override;
    bool FreeFallOnRespawn() const override { return false; }

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
