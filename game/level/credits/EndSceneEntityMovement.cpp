/*
 * Adapts the grid walker to the credits by overriding its setup and its rule for when it may move.
 */
#include "game/level/credits/EndSceneEntityMovement.h"

#include "engine/registry/TypeBuilder.h"
#include "game/flow/director/TimeManager.h"
#include "game/flow/director/WorldState.h"

void EndSceneEntityMovement::Awake() {
    EntityMovement::Awake();
    // Cleared after the base Awake, so nothing that call stored here survives.
    groundCollider = nullptr;
}

void EndSceneEntityMovement::Start() { ResetTargetDistance(); }

bool EndSceneEntityMovement::MayMove() const {
    const WorldState::State world = WorldState::CurrentState;
    const bool allowed = world == WorldState::State::Playing || world == WorldState::State::Outro ||
                         (world == WorldState::State::ShortPause && !pausesOnRespawn);
    // A pause in TimeManager stops him even in the states allowed above.
    return allowed && !TimeManager::IsPaused();
}

void EndSceneEntityMovement::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<EndSceneEntityMovement, EntityMovement>("EndSceneEntityMovement");
}
