#pragma once

#include "engine/core/Event.h"
#include "game/common/Script.h"

class SleepwalkerStateChangedEventArgs;

// The sleepwalker's game-wide state machine. A component on the sleepwalker, but the state is static so
// hazards, triggers and the achievements reach it without a reference.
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

    // Plain writes change the value without any effect.
    static State CurrentState;
    static State PreviousState;
    // In the first level every SetState counts as a change.
    static bool isLevelOne;

    // Raised with no sender on every change made through SetState.
    static engine::EventHandler<SleepwalkerStateChangedEventArgs> StateChanged;

    // Records the change and raises StateChanged; entering Dead puts the level into Losing.
    static void SetState(State state);
    // Idle, without an event; PreviousState kept.
    static void Reset();
};

class SleepwalkerStateChangedEventArgs {
public:
    SleepwalkerStateChangedEventArgs(SleepwalkerState::State previousState, SleepwalkerState::State currentState)
        : PreviousState(previousState), CurrentState(currentState) {}

    SleepwalkerState::State PreviousState;
    SleepwalkerState::State CurrentState;
};
