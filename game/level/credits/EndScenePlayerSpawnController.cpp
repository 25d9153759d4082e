/*
 * Registers the credits spawn controller by name, with PlayerSpawnController as its base type.
 */
#include "game/level/credits/EndScenePlayerSpawnController.h"

#include "engine/registry/TypeBuilder.h"

void EndScenePlayerSpawnController::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<EndScenePlayerSpawnController, PlayerSpawnController>("EndScenePlayerSpawnController");
}
