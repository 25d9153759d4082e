/*
 * Switches renderers or projectors throughout an object's hierarchy, doing nothing for a null
 * object.
 */
#include "game/common/MarkerVisibility.h"

#include "engine/core/GameObject.h"
#include "engine/rendering/frame/Projector.h"
#include "engine/rendering/frame/Renderer.h"

void HideRenderers(engine::GameObject* object) {
    if (!object) return;
    // Disables the components one by one; the object's own active state is not touched.
    for (engine::Renderer* r : object->GetComponentsInChildren<engine::Renderer>(true)) r->SetEnabled(false);
}

void SetProjectorsEnabled(engine::GameObject* object, bool enabled) {
    if (!object) return;
    for (engine::Projector* p : object->GetComponentsInChildren<engine::Projector>(true)) p->SetEnabled(enabled);
}
