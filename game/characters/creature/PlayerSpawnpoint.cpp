/*
 * Registers itself as the shared landing marker, hides its renderers at start and can place
 * another object at its own pose; a null object is ignored.
 */
#include "game/characters/creature/PlayerSpawnpoint.h"

#include "engine/registry/TypeBuilder.h"
#include "game/common/MarkerVisibility.h"

void PlayerSpawnpoint::Start() { HideRenderers(GameObject()); }

void PlayerSpawnpoint::SetToPosition(engine::GameObject* object) {
    if (object) object->GetTransform()->SetPositionAndRotation(Transform()->Position(), Transform()->Rotation());
}

void PlayerSpawnpoint::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<PlayerSpawnpoint, Script>("PlayerSpawnpoint");
}
