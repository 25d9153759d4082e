/*
 * Keeps what a walker is doing on three independent levels, each with the value it held before.
 * Setting one level leaves the other two alone, so a pending sub-state survives a change of state
 * until its owner clears it. Code that must react to a new state subscribes to the event, while
 * sub-state changes have to be read from the record.
 */
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/registry/EnumNames.h"

// A walker's state, sub-state and sub-sub-state with their previous values. Only a change of the state raises
// StateChanged; the sub-states keep their previous value silently.
class EntityMovementStates {
public:
    enum class State : int {
        Idle = 0,
        Spawning = 1,
        Walking = 2,
        BeingBlown = 3,
        Jumping = 4,
        Dead = 5,
        Falling = 6,
        Landing = 7,
    };
    // Name looks its text up here, so a new state needs a row as well.
    static constexpr engine::EnumName<State> STATE_NAMES[] = {
        {State::Idle, "Idle"},       {State::Spawning, "Spawning"},
        {State::Walking, "Walking"}, {State::BeingBlown, "BeingBlown"},
        {State::Jumping, "Jumping"}, {State::Dead, "Dead"},
        {State::Falling, "Falling"}, {State::Landing, "Landing"}};
    enum class SubState : int { None = 0, AboutToBeBlown = 1, AboutToJump = 2 };
    static constexpr engine::EnumName<SubState> SUB_STATE_NAMES[] = {
        {SubState::None, "None"}, {SubState::AboutToBeBlown, "AboutToBeBlown"}, {SubState::AboutToJump, "AboutToJump"}};
    enum class SubSubState : int { None = 0, AboutToBeTurned = 1 };
    static constexpr engine::EnumName<SubSubState> SUB_SUB_STATE_NAMES[] = {
        {SubSubState::None, "None"}, {SubSubState::AboutToBeTurned, "AboutToBeTurned"}};

    // Carries its own copy of both values, so they still describe this change if a handler sets
    // the state again.
    class StateChangedEventArgs {
    public:
        StateChangedEventArgs(EntityMovementStates::State state, EntityMovementStates::State previousState)
            : State(state), PreviousState(previousState) {}
        // This member hides the enum of the same name inside the class, hence the qualified types.
        EntityMovementStates::State State;  // the new state
        EntityMovementStates::State PreviousState;
    };

    // The sender is the record itself (not an engine object), so handlers get null as the sender.
    engine::EventHandler<StateChangedEventArgs> StateChanged;

    State CurrentState() const { return currentState; }
    // Handlers run before this returns, so the state may have moved on by then.
    void SetCurrentState(State value);
    State PreviousState() const { return previousState; }
    SubState CurrentSubState() const { return currentSubState; }
    void SetCurrentSubState(SubState value);
    SubState PreviousSubState() const { return previousSubState; }
    SubSubState CurrentSubSubState() const { return currentSubSubState; }
    void SetCurrentSubSubState(SubSubState value);
    SubSubState PreviousSubSubState() const { return previousSubSubState; }

    // The same six values, no subscribers.
    EntityMovementStates Clone() const;
    std::string ToString() const;

    // The text is static, so callers must not free it.
    static const char* Name(State state);
    static const char* Name(SubState state);
    static const char* Name(SubSubState state);

private:
    // A new record is already Spawning, so setting Spawning first raises no event.
    State currentState = State::Spawning;
    State previousState = State::Idle;
    SubState currentSubState = SubState::None;
    SubState previousSubState = SubState::None;
    SubSubState currentSubSubState = SubSubState::None;
    SubSubState previousSubSubState = SubSubState::None;
};
