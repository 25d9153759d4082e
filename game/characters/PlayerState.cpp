#include "game/characters/PlayerState.h"

PlayerState::State PlayerState::currentState = PlayerState::State::Idle;
PlayerState::State PlayerState::previousState = PlayerState::State::Idle;
PlayerState::InteractingState PlayerState::currentInteractingState = PlayerState::InteractingState::Idle;
PlayerState::InteractingState PlayerState::previousInteractingState = PlayerState::InteractingState::Idle;
