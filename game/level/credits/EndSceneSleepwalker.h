#pragma once

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/characters/walker/EntityMovementStates.h"
#include "game/characters/sleepwalker/GoalTrigger.h"
#include "game/characters/sleepwalker/PlayRirAnimationEventArgs.h"
#include "game/characters/creature/PlayerDespawnController.h"
#include "game/characters/creature/PlayerSpawnController.h"
#include "game/characters/sleepwalker/SleepwalkerAnimations.h"
#include "game/characters/sleepwalker/SleepwalkerState.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

// The credits scene's sleepwalker state machine: the game's (SleepwalkerState) for the credits walker, with its
// own static state. No first-level rule, no stored walker, no Landing request; the walker's Dead, Falling and
// Landing are not followed.
class EndSceneSleepwalkerState : public Script {
public:
    using State = SleepwalkerState::State;

    static engine::EventHandler<PlayRirAnimationEventArgs> PlayAnimation;
    static engine::EventHandler<SleepwalkerStateChangedEventArgs> StateChanged;
    static State CurrentState;
    static State PreviousState;
    static float endPauseAt;

    static void SetState(State state);
    static void SetPause(float pause);
    static void Reset() { CurrentState = State::Idle; }
    // Back to the start-up values; every new runtime runs it (game/GameStatics.cpp).
    static void ResetStatics();
    void MovementStateChanged(engine::Object* sender, const EntityMovementStates::StateChangedEventArgs& args);

    void Awake() override;
    void Start() override;
    void Update() override;
    static void RegisterType(engine::TypeRegistry& registry);
};

// The credits scene's animation hub: the game's, tied to the credits state machine, with the credits' own clips. A fall to death only makes the body kinematic; a respawn landing plays nothing; a landing plays
// "RirRespawnLand01"; after a respawn the credits state machine pauses and "RirRespawnFall01" plays, with no
// sound and no free fall.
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

// The credits scene's bed: the game's goal as it is (the hubs find it as a GoalTrigger).
class EndSceneGoalTrigger : public GoalTrigger {
public:
    static void RegisterType(engine::TypeRegistry& registry);
};

// The creature's jump out of Rir's head in the credits: it does not wait for the camera, and the landing starts
// the credits state machine's pause.
class EndScenePlayerSpawnController : public PlayerSpawnController {
protected:
    bool WaitsForCamera() const override { return false; }
    void StartShortPause(float seconds) override { EndSceneSleepwalkerState::SetPause(seconds); }

public:
    static void RegisterType(engine::TypeRegistry& registry);
};

// The creature's jump back into Rir's head in the credits: the game's despawn jump as it is.
class EndScenePlayerDespawnController : public PlayerDespawnController {
public:
    static void RegisterType(engine::TypeRegistry& registry);
};
