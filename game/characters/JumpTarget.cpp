/*
 * Marks a place on the grid to which another object can be moved, and registers itself as a script
 * type without fields.
 */
#include "game/characters/JumpTarget.h"

#include "engine/registry/TypeBuilder.h"
#include "game/characters/MarkerVisibility.h"
#include "game/common/Grid.h"

void JumpTarget::SetInvisible() { HideRenderers(GameObject()); }

// The position is snapped to the nearest whole grid position, while the rotation is taken over
// unchanged. A null object is ignored.
void JumpTarget::SetToPosition(engine::GameObject* object) {
    if (!object) return;
    object->GetTransform()->SetPositionAndRotation(Grid::GetNearestWholeGridPosition(Transform()->Position()),
                                                   Transform()->Rotation());
}

void JumpTarget::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<JumpTarget, Script>("JumpTarget");
}
