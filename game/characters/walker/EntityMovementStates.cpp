/*
 * Changes and prints a walker's three-level state record. The setters share one pattern: ignore an
 * equal value, otherwise shift the current value into the previous one. Only the top level then
 * notifies subscribers.
 */
#include "game/characters/walker/EntityMovementStates.h"

#include <cstdint>

void EntityMovementStates::SetCurrentState(State value) {
    // Repeating a value must not touch the history: Spawning, Walking, Walking leaves Spawning as
    // the previous state and raises one event.
    if (value == currentState) return;
    const State old = currentState;
    previousState = old;
    currentState = value;
    // Raised last, so a handler that reads the record already finds the new values.
    StateChanged.Invoke(nullptr, StateChangedEventArgs(value, old));
}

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

// Writes the fields directly because the setters would overwrite the previous values.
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
    // Only one digit is printed, so different records can show the same number.
    return std::to_string(hash % 10) + " movement state: " + Name(currentState) + "," + Name(currentSubState) + "," +
           Name(currentSubSubState);
}

// The tables hold string literals, so their names end in a terminating zero.
const char* EntityMovementStates::Name(State state) { return engine::NameOf(STATE_NAMES, state, "").data(); }

const char* EntityMovementStates::Name(SubState state) { return engine::NameOf(SUB_STATE_NAMES, state, "").data(); }

const char* EntityMovementStates::Name(SubSubState state) {
    return engine::NameOf(SUB_SUB_STATE_NAMES, state, "").data();
}
