#pragma once

#include <string_view>

#include "engine/core/Event.h"
#include "engine/registry/EnumNames.h"
#include "game/characters/walker/EntityMovementStates.h"
#include "game/characters/walker/PlayRirAnimationEventArgs.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

class EntityMovement;
class SleepwalkerStateChangedEventArgs;

// The sleepwalker's game-wide state machine. A component on the sleepwalker, but the state is static so
// hazards, triggers and the achievements reach it without a reference. It follows the state record of the
// sleepwalker's walker, runs the short pause before he walks, and entering Dead loses the level.
class SleepwalkerState : public Script {
public:
    enum class State : int {
        Spawning = 0,
        Idle = 1,
        Walking = 2,
        Falling = 3,
        FallingToDeath = 4,
        Dead = 5,
        BeingBlown = 6,
        Jumping = 7,
        WaitingForTrain = 8,
        Landing = 9,
    };
    static constexpr engine::EnumName<State> STATE_NAMES[] = {{State::Spawning, "Spawning"},
                                                              {State::Idle, "Idle"},
                                                              {State::Walking, "Walking"},
                                                              {State::Falling, "Falling"},
                                                              {State::FallingToDeath, "FallingToDeath"},
                                                              {State::Dead, "Dead"},
                                                              {State::BeingBlown, "BeingBlown"},
                                                              {State::Jumping, "Jumping"},
                                                              {State::WaitingForTrain, "WaitingForTrain"},
                                                              {State::Landing, "Landing"}};

    // Plain writes change the value without any effect.
    static State CurrentState;
    static State PreviousState;
    static float endPauseAt;
    static engine::Ref<EntityMovement> sleepWalkerMovement;
    // In the first level every SetState counts as a change.
    static bool isLevelOne;

    // Animation requests of the state machine, raised with no sender.
    static engine::EventHandler<PlayRirAnimationEventArgs> PlayAnimation;
    // Raised with no sender on every change made through SetState.
    static engine::EventHandler<SleepwalkerStateChangedEventArgs> StateChanged;

    // Records the change, raises StateChanged and the state's animation request; Dead loses the level.
    static void SetState(State state);
    // The short pause before the sleepwalker walks: ShortPause now, Playing and Walking `pause` seconds later.
    static void SetPause(float pause);
    // Idle, without an event; PreviousState kept.
    static void Reset();
    // Back to the start-up values; every new runtime runs it (game/GameStatics.cpp).
    static void ResetStatics();
    // The first level's scenes (its normal and HARD variant).
    static bool IsLevelOneScene(std::string_view sceneName);

    void MovementStateChanged(engine::Object* sender, const EntityMovementStates::StateChangedEventArgs& args);

    void Awake() override;
    void Start() override;
    void Update() override;
    static void RegisterType(engine::TypeRegistry& registry);
};

class SleepwalkerStateChangedEventArgs {
public:
    SleepwalkerStateChangedEventArgs(SleepwalkerState::State previousState, SleepwalkerState::State currentState)
        : PreviousState(previousState), CurrentState(currentState) {}

    SleepwalkerState::State PreviousState;
    SleepwalkerState::State CurrentState;
};
