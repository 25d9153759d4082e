/*
 * Keeps a renderable component's material slots, its registration with the frame's render system
 * and its cached place in the world. Each slot holds a material and a flag in own_ saying whether
 * this renderer may hand it out for editing; the shared setters clear the flag, and the
 * GetMaterial calls copy a slot whose flag is clear. Copies are also listed in made_, which
 * DestroyNow walks to release them. For drawing, PlacementOf turns the transform and the mesh's
 * local bounds into a matrix, a world box and a bounding ball.
 */
#include "engine/rendering/frame/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/core/Transform.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/rendering/frame/RenderSystem.h"
#include "engine/rendering/materials/Material.h"
#include "engine/rendering/meshes/Mesh.h"

namespace engine {

// Uses Find, not Get, so that destroying a renderer never creates a render system just to leave
// it.
Renderer::~Renderer() {
    if (RenderSystem* system = RenderSystem::Find()) system->RemoveRenderer(this);
}

bool Renderer::IsLive() const {
    return enabled_ && awoken_ && !IsDestroyRequested() && GetGameObject() && GetGameObject()->ActiveInHierarchy();
}

bool Renderer::IsVisible() const {
    // Must come before visible_ is read: a frame that skipped culling is worked out here, which
    // brings the flag up to date.
    if (RenderSystem* system = RenderSystem::Find()) system->WatchVisibility();
    return visible_;
}

void Renderer::DestroyNow() {
    for (const Ref<Material>& copy : made_) {
        Material* m = copy.Get();
        if (!m) continue;
        // A copy another holder still names (a renderer it was handed to, a copy of this object) stays: every
        // handle shares the object's control block, so the handles beyond the object's own, this list's and
        // this renderer's slots are someone else's.
        long ours = 2;
        // A copy in two slots gives 2 + 2 = 4, so a fifth handle means another holder and the copy
        // is left alone.
        for (const Ref<Material>& slot : materials) ours += slot.Get() == m ? 1 : 0;
        // Deferred: what still draws or reads with it this frame keeps it until the frame ends.
        if (m->Control().use_count() <= ours) Object::Destroy(m);
    }
    made_.clear();
    Component::DestroyNow();
}

// Registers once, however often it is called. A disabled renderer registers too and stays in the
// system when deactivated; IsLive tells whether it counts at the moment.
void Renderer::RunAwake() {
    if (awoken_) return;
    awoken_ = true;
    RenderSystem::Get().AddRenderer(this);
}

void Renderer::RunActivate(bool active) {
    if (active) RunAwake();
}

Material* Renderer::SharedMaterial() const { return materials.empty() ? nullptr : materials[0].Get(); }

void Renderer::SetSharedMaterial(Material* material) {
    if (materials.empty()) materials.emplace_back();
    materials[0] = material;
    // With the flag cleared, the next GetMaterial copies this material instead of handing out the
    // shared one. An empty own_ needs nothing, since it later grows with false.
    if (!own_.empty()) own_[0] = false;
}

std::vector<Material*> Renderer::SharedMaterials() const {
    std::vector<Material*> out;
    for (const auto& m : materials) out.push_back(m.Get());
    return out;
}

void Renderer::SetSharedMaterials(const std::vector<Material*>& list) {
    materials.assign(list.begin(), list.end());
    own_.assign(materials.size(), false);
}

// Needs a valid index and own_ already as long as materials; callers resize it first. An empty
// slot gets a fresh default material.
Material* Renderer::MakeOwnCopy(size_t index) {
    Material* shared = materials[index].Get();
    Material* copy = shared ? Material::CreateCopy(*shared) : Material::Create(nullptr);
    copy->name = (shared ? shared->name : std::string("Default")) + " (Instance)";
    materials[index] = copy;
    own_[index] = true;
    // Kept apart from the slot, so a copy that is later replaced there can still be found by
    // DestroyNow.
    made_.emplace_back(copy);
    return copy;
}

Material* Renderer::GetMaterial() {
    if (materials.empty()) materials.emplace_back();
    own_.resize(materials.size(), false);
    if (!own_[0] || !materials[0]) MakeOwnCopy(0);
    return materials[0].Get();
}

void Renderer::SetMaterial(Material* material) {
    if (materials.empty()) materials.emplace_back();
    own_.resize(materials.size(), false);
    materials[0] = material;
    // A material given here counts as the renderer's own, so GetMaterial returns it uncopied. It
    // is not added to made_. Null clears the flag.
    own_[0] = material != nullptr;
}

std::vector<Material*> Renderer::GetMaterials() {
    own_.resize(materials.size(), false);
    std::vector<Material*> out;
    for (size_t i = 0; i < materials.size(); ++i) {
        if (!own_[i] || !materials[i]) MakeOwnCopy(i);
        out.push_back(materials[i].Get());
    }
    return out;
}

// Unlike SetMaterial, never adds a slot: an index out of range is logged and changes nothing.
bool Renderer::SetMaterialAt(int index, Material* material) {
    if (index < 0 || index >= static_cast<int>(materials.size())) {
        Logger::Error("Renderer on '" + (GetGameObject() ? GetGameObject()->name : std::string()) +
                      "' has no material slot " + std::to_string(index) + ".");
        return false;
    }
    own_.resize(materials.size(), false);
    materials[index] = material;
    own_[index] = material != nullptr;
    return true;
}

const Material* Renderer::DrawMaterial(size_t index) const { return materials[index].Get(); }

Matrix4x4 Renderer::DrawMatrix() const {
    const Transform* t = GetTransform();
    return t ? t->LocalToWorldMatrix() : Matrix4x4::Identity();
}

Bounds Renderer::DrawBounds(const Mesh& drawn) { return drawn.GetBounds(); }

Bounds Renderer::WorldBounds() {
    const Mesh* mesh = DrawMesh();
    if (!mesh) return Bounds(DrawMatrix().GetPosition(), Vector3());
    return PlacementOf(*mesh).world;
}

// The result refers to the single placement_ member, so a later call with another mesh overwrites
// it. The cache is used only when placedByTransformAndMesh_ is set and a transform exists;
// otherwise every call recomputes.
const Renderer::Placement& Renderer::PlacementOf(const Mesh& drawn) {
    const Transform* t = GetTransform();
    if (placedByTransformAndMesh_ && t) {
        if (placementTransform_ == t->Version() && placementMesh_ == drawn.GetInstanceID() &&
            placementMeshVersion_ == drawn.Version())
            return placement_;
        placementTransform_ = t->Version();
        placementMesh_ = drawn.GetInstanceID();
        placementMeshVersion_ = drawn.Version();
    }
    Placement& p = placement_;
    p.model = DrawMatrix();
    const Matrix4x4& m = p.model;
    const Bounds local = DrawBounds(drawn);
    p.centre = m.MultiplyPoint3x4(local.center);
    // The box of a turned box: each world axis gathers the absolute parts of the three local half sizes.
    Vector3 extents;
    for (int row = 0; row < 3; ++row) {
        float e = 0.0f;
        // Half sizes of 1 turned 45 degrees about z give 0.707 + 0.707 = 1.414 on x and y, and 1
        // on z.
        for (int col = 0; col < 3; ++col) e += std::fabs(m.Get(row, col)) * local.extents[col];
        (row == 0 ? extents.x : row == 1 ? extents.y : extents.z) = e;
    }
    p.world.center = p.centre;
    p.world.extents = extents;
    // The bounding ball, grown by the largest scale axis.
    const float scale = std::max({m.GetColumn(0).ToVector3().Magnitude(), m.GetColumn(1).ToVector3().Magnitude(),
                                  m.GetColumn(2).ToVector3().Magnitude()});
    // Local half sizes (3, 4, 0) have length 5; with axis scales 1, 2 and 1 the radius is 10.
    p.radius = local.extents.Magnitude() * scale;
    return p;
}

void Renderer::RegisterType(TypeRegistry& registry) {
    registry.Enum<ShadowCastingMode>("ShadowCastingMode", SHADOW_CASTING_MODE_NAMES);
    registry.Register<Renderer, Component>("Renderer")
        .Field("enabled", &Renderer::enabled_)
        .Method("SetEnabled", &Renderer::SetEnabled)
        .Field("materials", &Renderer::materials)
        .Field("shadowCastingMode", &Renderer::shadowCastingMode)
        .Field("receiveShadows", &Renderer::receiveShadows)
        .Field("sortingOrder", &Renderer::sortingOrder);
}

}  // namespace engine
