#pragma once

#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

// The creature's body and interacting states. A component on the creature, but the values are static so any
// code reads and writes them.
class PlayerState : public Script {
public:
    enum class State : int {
        Idle = 0,
        LongIdle = 1,
        Spawning = 2,
        Despawning = 3,
        Landing = 4,
        Walking = 5,
        FallingLong = 6,
        FallingShort = 7,
    };
    enum class InteractingState : int { Idle = 0, PickingUp = 1, PickedUpApple = 2, PickedUpFish = 3, Dropping = 4 };

    static State currentState;
    static State previousState;
    static InteractingState currentInteractingState;
    static InteractingState previousInteractingState;

    static State CurrentState() { return currentState; }
    static State PreviousState() { return previousState; }
    static InteractingState CurrentInteractingState() { return currentInteractingState; }
    static InteractingState PreviousInteractingState() { return previousInteractingState; }
    static bool StateChanged() { return currentState != previousState; }

    // The body state only; previousState follows in the per-frame bookkeeping.
    static void SetState(State state) { currentState = state; }
    // Keeps the old interacting state as the previous one.
    static void SetState(InteractingState state) {
        previousInteractingState = currentInteractingState;
        currentInteractingState = state;
    }
    // Body state Idle; nothing else changes.
    static void Reset() { currentState = State::Idle; }
    // Back to the start-up values; every new runtime runs it (game/GameStatics.cpp).
    static void ResetStatics();

    void Awake() override;
    // The bookkeeping step: previousState follows currentState, and the animation hears of the state.
    void Update() override { HandleState(); }
    void HandleState();
    static void RegisterType(engine::TypeRegistry& registry);
};

class PlayerStateUtility {
public:
    static bool IsIdle(PlayerState::State state) { return static_cast<int>(state) < 2; }
    static bool IsPickedUp(PlayerState::InteractingState state) {
        return state == PlayerState::InteractingState::PickedUpApple ||
               state == PlayerState::InteractingState::PickedUpFish;
    }
};
