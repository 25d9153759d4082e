/*
 * Holds the sleepwalker's state for the whole game and announces changes made through SetState.
 */
#include "game/characters/SleepwalkerState.h"

#include "game/flow/WorldState.h"

SleepwalkerState::State SleepwalkerState::CurrentState = SleepwalkerState::State::Spawning;
SleepwalkerState::State SleepwalkerState::PreviousState = SleepwalkerState::State::Spawning;
bool SleepwalkerState::isLevelOne = false;
engine::EventHandler<SleepwalkerStateChangedEventArgs> SleepwalkerState::StateChanged;

void SleepwalkerState::SetState(State state) {
    // On level one a repeated state passes too, so PreviousState can then equal CurrentState.
    if (!isLevelOne && state == CurrentState) return;
    PreviousState = CurrentState;
    CurrentState = state;
    if (!StateChanged.Empty()) StateChanged.Invoke(nullptr, SleepwalkerStateChangedEventArgs(PreviousState, CurrentState));
    // Comes after the event, so StateChanged handlers run before the level is set to Losing.
    if (state == State::Dead) WorldState::SetState(WorldState::State::Losing);
}

void SleepwalkerState::Reset() { CurrentState = State::Idle; }
