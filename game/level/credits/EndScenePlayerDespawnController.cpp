/*
 * Registers the credits despawn controller by name, with PlayerDespawnController as its base type.
 */
#include "game/level/credits/EndScenePlayerDespawnController.h"

#include "engine/registry/TypeBuilder.h"

void EndScenePlayerDespawnController::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<EndScenePlayerDespawnController, PlayerDespawnController>("EndScenePlayerDespawnController");
}
