/*
 * Holds the creature's body and interacting states as statics shared by the whole game, and passes
 * them on to the animation through HandleState.
 */
#include "game/characters/PlayerState.h"

#include "game/characters/PlayerAnimationHandler.h"

PlayerState::State PlayerState::currentState = PlayerState::State::Idle;
PlayerState::State PlayerState::previousState = PlayerState::State::Idle;
PlayerState::InteractingState PlayerState::currentInteractingState = PlayerState::InteractingState::Idle;
PlayerState::InteractingState PlayerState::previousInteractingState = PlayerState::InteractingState::Idle;

void PlayerState::Awake() { currentState = State::Idle; }

// The animation is told on every call, not only after a change. By then previousState already
// equals currentState.
void PlayerState::HandleState() {
    if (currentState != previousState) previousState = currentState;
    PlayerAnimationHandler::HandleStateChanged();
}
