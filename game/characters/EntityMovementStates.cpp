/*
 * Keeps an entity's movement as three levels of state, each with its current and its previous
 * value. The setters ignore a value that is already current and otherwise move the old value into
 * the previous field; only the top level also raises StateChanged. Clone copies the six values,
 * and ToString with the Name overloads turns the current ones into text.
 */
#include "game/characters/EntityMovementStates.h"

#include <cstdint>

// Going from Idle to Walking and then to Walking again leaves Idle as the previous state, because
// the repeated call returns before anything is written.
void EntityMovementStates::SetCurrentState(State value) {
    if (value == currentState) return;
    const State old = currentState;
    previousState = old;
    currentState = value;
    // Raised after both fields are written, so a handler that reads the record sees the new state.
    // The arguments are the new value first, then the old.
    StateChanged.Invoke(nullptr, StateChangedEventArgs(value, old));
}

// No event is raised for this level or the one below it; whoever needs these values has to read
// them.
void EntityMovementStates::SetCurrentSubState(SubState value) {
    if (value == currentSubState) return;
    previousSubState = currentSubState;
    currentSubState = value;
}

void EntityMovementStates::SetCurrentSubSubState(SubSubState value) {
    if (value == currentSubSubState) return;
    previousSubSubState = currentSubSubState;
    currentSubSubState = value;
}

// Writes the fields directly, since the setters would shift values into the previous fields and
// raise StateChanged while the copy is being filled.
EntityMovementStates EntityMovementStates::Clone() const {
    EntityMovementStates copy;
    copy.currentState = currentState;
    copy.previousState = previousState;
    copy.currentSubState = currentSubState;
    copy.previousSubState = previousSubState;
    copy.currentSubSubState = currentSubSubState;
    copy.previousSubSubState = previousSubSubState;
    return copy;
}

std::string EntityMovementStates::ToString() const {
    // A stable per-record number: the record's address, as the hash code of a plain object.
    const auto hash = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(this) >> 4);
    // Only the last decimal digit is printed, so two records can show the same number. An address
    // of 0x1230 shifts to 0x123, which is 291, and prints as 1.
    return std::to_string(hash % 10) + " movement state: " + Name(currentState) + "," + Name(currentSubState) + "," +
           Name(currentSubSubState);
}

const char* EntityMovementStates::Name(State state) {
    switch (state) {
        case State::Idle: return "Idle";
        case State::Spawning: return "Spawning";
        case State::Walking: return "Walking";
        case State::BeingBlown: return "BeingBlown";
        case State::Jumping: return "Jumping";
        case State::Dead: return "Dead";
        case State::Falling: return "Falling";
        case State::Landing: return "Landing";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "";
}

const char* EntityMovementStates::Name(SubState state) {
    switch (state) {
        case SubState::None: return "None";
        case SubState::AboutToBeBlown: return "AboutToBeBlown";
        case SubState::AboutToJump: return "AboutToJump";
    }
    return "";
}

const char* EntityMovementStates::Name(SubSubState state) {
    switch (state) {
        case SubSubState::None: return "None";
        case SubSubState::AboutToBeTurned: return "AboutToBeTurned";
    }
    return "";
}
