/*
 * Hides the landing marker's renderers and places objects on the cell it marks.
 */
#include "game/characters/walker/JumpTarget.h"

#include "engine/registry/TypeBuilder.h"
#include "game/common/Grid.h"
#include "game/common/MarkerVisibility.h"

void JumpTarget::SetInvisible() { HideRenderers(GameObject()); }

void JumpTarget::SetToPosition(engine::GameObject* object) {
    if (!object) return;
    // Only the position is snapped to the grid; the rotation is copied as it stands, and a null
    // object is ignored.
    object->GetTransform()->SetPositionAndRotation(Grid::GetNearestWholeGridPosition(Transform()->Position()),
                                                   Transform()->Rotation());
}

void JumpTarget::RegisterType(engine::TypeRegistry& registry) { registry.Register<JumpTarget, Script>("JumpTarget"); }
