/*
 * Turns the live particles of a particle system into quads of a canvas graphic. While enabled it
 * keeps the system's own renderer switched off, but still asks it for the quads and the material's
 * texture. LateUpdate marks the vertices dirty, so the next Geometry() call refills the mesh from
 * the current particles. The system is looked up again at each use through System().
 */
#include "engine/ui/canvas/ParticleSystemGraphic.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/rendering/frame/RenderDevice.h"
#include "engine/rendering/materials/Material.h"
#include "engine/rendering/textures/Texture2D.h"

namespace engine {
namespace {

ParticleSystemRenderer* RendererOf(const ParticleSystem* system) {
    // Passes null on, so callers need one test for both no system and no renderer.
    return system ? system->GetGameObject()->GetComponent<ParticleSystemRenderer>() : nullptr;
}

}  // namespace

// Particles are decoration: they never take a pointer.
ParticleSystemGraphic::ParticleSystemGraphic() { raycastTarget = false; }

ParticleSystem* ParticleSystemGraphic::System() const {
    if (ParticleSystem* chosen = particleSystem.Get()) return chosen;
    return GetGameObject() ? GetGameObject()->GetComponentInChildren<ParticleSystem>(true) : nullptr;
}

Texture2D* ParticleSystemGraphic::MainTexture() const {
    const ParticleSystemRenderer* renderer = RendererOf(System());
    const Material* material = renderer ? renderer->DrawMaterial(0) : nullptr;
    // A main texture of another kind gives null, as does a missing material.
    return material ? dynamic_cast<Texture2D*>(material->MainTexture()) : nullptr;
}

void ParticleSystemGraphic::OnEnable() {
    Graphic::OnEnable();
    if (ParticleSystemRenderer* renderer = RendererOf(System())) renderer->SetEnabled(false);
}

void ParticleSystemGraphic::OnDisable() {
    if (ParticleSystemRenderer* renderer = RendererOf(System())) renderer->SetEnabled(true);
    Graphic::OnDisable();
}

void ParticleSystemGraphic::LateUpdate() {
    ParticleSystemRenderer* renderer = RendererOf(System());
    if (renderer && renderer->Enabled()) renderer->SetEnabled(false);
    SetVerticesDirty();
}

void ParticleSystemGraphic::OnPopulateMesh(UiGeometry& geometry) {
    ParticleSystem* system = System();
    ParticleSystemRenderer* renderer = RendererOf(system);
    // Leaving early keeps the geometry empty, as Geometry() has already cleared it.
    if (!renderer || system->ParticleCount() == 0) return;
    int count = 0;
    const BillboardQuad* quads = renderer->DrawQuads(count);
    if (!quads || count <= 0) return;
    // From where the system keeps its particles to this graphic's own space; sizes scale with it.
    const Matrix4x4 toLocal = GetTransform()->WorldToLocalMatrix() * system->SimulationToWorld();
    // One factor, measured along x, serves width and height. With a canvas scaled to 0.01 and an
    // unscaled system it is 100, so a particle 0.5 wide gets hw = 25.
    const float scale = toLocal.MultiplyVector(Vector3(1.0f, 0.0f, 0.0f)).Magnitude();
    geometry.UseTexture(MainTexture());
    for (int i = 0; i < count; ++i) {
        const BillboardQuad& q = quads[i];
        const Vector3 centre = toLocal.MultiplyPoint3x4(q.position);
        const float radians = q.rotation * Mathf::DEG_TO_RAD;
        // At 90 degrees c = 0 and s = 1, so right becomes (0, -hw) and up becomes (hh, 0).
        const float c = std::cos(radians), s = std::sin(radians);
        const float hw = q.width * scale * 0.5f, hh = q.height * scale * 0.5f;
        // The quad's half axes in the plane, turned clockwise by the rotation as the cameras' quads are.
        const Vector3 right(c * hw, -s * hw, 0.0f), up(s * hh, c * hh, 0.0f);
        const engine::Color tint = engine::Color::FromColor32(q.color) * color_;
        // q.uv holds the frame's corner in x, y and its size in z, w.
        const Vector2 uvMin(q.uv.x, q.uv.y), uvMax(q.uv.x + q.uv.z, q.uv.y + q.uv.w);
        // Bottom left, top left, top right, bottom right before rotation, each paired with the
        // same corner of the frame.
        geometry.AddQuad({centre - right - up, tint, uvMin}, {centre - right + up, tint, {uvMin.x, uvMax.y}},
                         {centre + right + up, tint, uvMax}, {centre + right - up, tint, {uvMax.x, uvMin.y}});
    }
}

void ParticleSystemGraphic::RegisterType(TypeRegistry& registry) {
    registry.Register<ParticleSystemGraphic, Graphic>("ParticleSystemGraphic")
        .Field("particleSystem", &ParticleSystemGraphic::particleSystem);
}

}  // namespace engine
