/*
 * Holds the static states and, once per frame, brings previousState level with currentState. Other
 * code may write currentState at any time; the change is noticed at the next HandleState.
 */
#include "game/characters/creature/PlayerState.h"

#include "engine/registry/TypeBuilder.h"
#include "game/characters/creature/PlayerAnimationHandler.h"
#include "game/characters/creature/PlayerSpawnpoint.h"
#include "game/common/MarkerVisibility.h"

PlayerState::State PlayerState::currentState = PlayerState::State::Idle;
PlayerState::State PlayerState::previousState = PlayerState::State::Idle;
PlayerState::InteractingState PlayerState::currentInteractingState = PlayerState::InteractingState::Idle;
PlayerState::InteractingState PlayerState::previousInteractingState = PlayerState::InteractingState::Idle;

// The shadows stay off until the creature's entrance begins.
void PlayerState::Awake() {
    currentState = State::Idle;
    SetProjectorsEnabled(GameObject(), false);
}

void PlayerState::HandleState() {
    if (currentState != previousState) {
        // Runs only in the frame the change is noticed, and without a spawn marker the shadows
        // stay off.
        if (currentState == State::Spawning && PlayerSpawnpoint::Instance()) SetProjectorsEnabled(GameObject(), true);
        previousState = currentState;
    }
    // Called every frame, changed or not, and after the copy above, so StateChanged() is already
    // false here.
    PlayerAnimationHandler::HandleStateChanged();
}

void PlayerState::ResetStatics() {
    currentState = previousState = State::Idle;
    currentInteractingState = previousInteractingState = InteractingState::Idle;
}

void PlayerState::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<PlayerState, Script>("PlayerState");
}
