/*
 * Shows one footprint decal: its direction picks the texture, and its visibility and opacity are
 * set separately. The setters go through DecalRenderer, which finds the renderer on demand and
 * keeps it, while the const queries read only what has been kept.
 */
#include "game/characters/route/FootprintHandling.h"

#include "engine/core/GameObject.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/rendering/materials/Material.h"
#include "engine/rendering/materials/Shader.h"

namespace {

int OpacityId() {
    // The static makes the name lookup happen once, at the first call, for all footprints.
    static const int id = engine::Shader::PropertyToID("_Opacity");
    return id;
}

}  // namespace

void FootprintHandling::Awake() {
    if (!cacheRenderer) cacheRenderer = GameObject()->GetComponentInChildren<engine::Renderer>(true);
}

engine::Renderer* FootprintHandling::DecalRenderer() {
    // Repeats the lookup from Awake so that a setter called earlier still works; while no renderer
    // is found, each call searches again.
    if (!cacheRenderer) cacheRenderer = GameObject()->GetComponentInChildren<engine::Renderer>(true);
    return cacheRenderer.Get();
}

void FootprintHandling::SetFeet(FootprintDirection direction) {
    // Stored even if no texture or renderer turns up, so feet can differ from what the decal
    // shows.
    feet = direction;
    engine::Texture2D* texture = nullptr;
    switch (direction) {
        case FootprintDirection::Forward: texture = straightFeet.Get(); break;
        case FootprintDirection::Right: texture = turnRightFeet.Get(); break;
        case FootprintDirection::Back: texture = turnBackFeet.Get(); break;
        case FootprintDirection::Left: texture = turnLeftFeet.Get(); break;
    }
    engine::Renderer* renderer = DecalRenderer();
    // A direction without a texture keeps the previous picture instead of clearing it.
    if (renderer && texture) renderer->GetMaterial()->SetMainTexture(texture);
}

void FootprintHandling::SetActive(bool active) {
    // Switches the renderer alone, so the object and its scripts keep running while the print is
    // hidden.
    if (engine::Renderer* renderer = DecalRenderer()) renderer->SetEnabled(active);
}

void FootprintHandling::SetAlpha(float alpha) {
    if (engine::Renderer* renderer = DecalRenderer()) renderer->GetMaterial()->SetFloat(OpacityId(), alpha);
}

// Does no lookup of its own: false until a renderer has been cached.
bool FootprintHandling::IsShown() const { return cacheRenderer && cacheRenderer->Enabled(); }

float FootprintHandling::Alpha() const {
    if (!cacheRenderer) return 0.0f;
    // The renderer's own copy once an alpha was set; the shared material before.
    const engine::Material* material = cacheRenderer->SharedMaterial();
    return material ? material->GetFloat(OpacityId()) : 0.0f;
}

void FootprintHandling::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<FootprintHandling, Script>("FootprintHandling")
        .Field("straightFeet", &FootprintHandling::straightFeet)
        .Field("turnLeftFeet", &FootprintHandling::turnLeftFeet)
        .Field("turnRightFeet", &FootprintHandling::turnRightFeet)
        .Field("turnBackFeet", &FootprintHandling::turnBackFeet);
}
