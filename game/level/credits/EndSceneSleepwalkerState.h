#pragma once

#include "game/characters/sleepwalker/SleepwalkerState.h"
#include "game/characters/walker/EntityMovementStates.h"
#include "game/characters/walker/PlayRirAnimationEventArgs.h"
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
