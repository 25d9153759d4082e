/*
 * Keeps a plane's material equal to that of the camera's SlideUV object. Start finds both
 * renderers and gives this plane a separate copy of the source material; Update then copies the
 * current properties across each frame. If either renderer is missing, both methods leave the
 * plane as it is.
 */
#include "game/level/effects/CloneWorldPlane.h"

#include "engine/core/GameObject.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/rendering/frame/Camera.h"
#include "engine/rendering/materials/Material.h"
#include "game/level/effects/SlideUV.h"

void CloneWorldPlane::Start() {
    engine::Camera* main = engine::Camera::Main();
    SlideUV* slide = main ? main->GetGameObject()->GetComponentInChildren<SlideUV>() : nullptr;
    originalRenderer = slide ? slide->GetGameObject()->GetComponent<engine::Renderer>() : nullptr;
    cloneRenderer = GetGameObject()->GetComponent<engine::Renderer>();
    engine::Renderer* source = originalRenderer.Get();
    engine::Renderer* own = cloneRenderer.Get();
    if (!source || !own) return;
    // The scroller's own instance (made here when it has not made it yet), so both see the same offsets.
    if (engine::Material* m = source->GetMaterial()) own->SetMaterial(engine::Material::CreateCopy(*m));
}

void CloneWorldPlane::Update() {
    engine::Renderer* source = originalRenderer.Get();
    engine::Renderer* own = cloneRenderer.Get();
    if (!source || !own) return;
    engine::Material* from = source->GetMaterial();
    engine::Material* to = own->GetMaterial();
    // Copying is pointless when both renderers hold the same material, so that case is left out.
    if (from && to && from != to) to->CopyPropertiesFromMaterial(*from);
}

void CloneWorldPlane::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<CloneWorldPlane, Behaviour>("CloneWorldPlane");
}
