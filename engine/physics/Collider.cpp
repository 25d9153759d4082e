/*
 * Ties a collider's life on its object to the physics world and works out its pose and world box.
 * Creation, activation and the enabled flag all lead to adding it to the world or removing it,
 * with IsLive as the test for adding. Shape changes are passed to the world that holds the
 * collider, and the derived classes supply the shape and its local bounds.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/registry/TypeRegistry.h"

namespace engine {

Collider::Collider() = default;

Collider::~Collider() {
    // Also when switched off: the world may still list its pairs, to end them at the next step.
    if (PhysicsWorld* world = world_ ? world_ : PhysicsWorld::Find()) world->ColliderFreed(this);
}

// Every condition must hold at once; a requested destruction ends it even while the object is
// still active.
bool Collider::IsLive() const {
    return awoken_ && enabled_ && !IsDestroyRequested() && GetGameObject() && GetGameObject()->ActiveInHierarchy();
}

void Collider::RunAwake() {
    awoken_ = true;
    if (IsLive()) PhysicsWorld::Get().AddCollider(this);
}

void Collider::RunActivate(bool active) {
    // The first activation doubles as the creation call, which adds the collider itself. Switching
    // off before that has nothing to undo.
    if (!awoken_) {
        if (active) RunAwake();
        return;
    }
    if (active && IsLive()) PhysicsWorld::Get().AddCollider(this);
    else if (!active && world_) world_->RemoveCollider(this, false);
}

void Collider::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before the creation call only the flag is stored; RunAwake reads it through IsLive.
    if (!awoken_) return;
    if (IsLive()) PhysicsWorld::Get().AddCollider(this);
    else if (world_) world_->RemoveCollider(this, false);
}

void Collider::SetIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    // The shape keeps its size, but the world has to handle the collider again in its new role.
    MarkShapeDirty();
}

void Collider::MarkShapeDirty() {
    // Without a world there is nobody to tell, so the setters may be called at any time.
    if (world_) world_->ColliderChanged(this);
}

// attached_ outlives the stay in the world, so world_ is tested to keep an old body from being
// reported.
Rigidbody* Collider::AttachedRigidbody() const { return world_ ? attached_.Get() : nullptr; }

// Needs a transform. Scale is not part of the pose, so users of the shape's sizes apply it
// themselves.
void Collider::ShapePose(Vector3& position, Quaternion& rotation) const {
    Transform* t = GetTransform();
    position = t->TransformPoint(center_);
    rotation = t->Rotation();
}

engine::Bounds Collider::Bounds() const {
    Transform* t = GetTransform();
    if (!t) return {};
    if (!IsLive()) return engine::Bounds(t->Position(), Vector3::Zero());
    Vector3 p;
    Quaternion q;
    ShapePose(p, q);
    engine::Bounds local = LocalBounds();
    Vector3 s = t->LossyScale();
    // The offset and half sizes are scaled in the shape's own frame, before the rotation; absolute
    // values keep the extents from turning negative under a mirrored scale.
    Vector3 c =
        Vector3(local.center.x * std::fabs(s.x), local.center.y * std::fabs(s.y), local.center.z * std::fabs(s.z));
    Vector3 e =
        Vector3(local.extents.x * std::fabs(s.x), local.extents.y * std::fabs(s.y), local.extents.z * std::fabs(s.z));
    // Extents of a rotated box: each world axis takes the absolute projections of the local axes.
    Vector3 ax = q * Vector3::Right(), ay = q * Vector3::Up(), az = q * Vector3::Forward();
    // Half sizes (1, 2, 3) turned 90 degrees about Y give (3, 2, 1). At other angles the result
    // encloses the turned box and is larger than it.
    Vector3 we(std::fabs(ax.x) * e.x + std::fabs(ay.x) * e.y + std::fabs(az.x) * e.z,
               std::fabs(ax.y) * e.x + std::fabs(ay.y) * e.y + std::fabs(az.y) * e.z,
               std::fabs(ax.z) * e.x + std::fabs(ay.z) * e.y + std::fabs(az.z) * e.z);
    engine::Bounds out;
    out.center = p + q * c;
    out.extents = we;
    return out;
}

void Collider::RegisterType(TypeRegistry& registry) {
    registry.Register<Collider, Component>("Collider")
        .Field("enabled", &Collider::enabled_)
        .Field("isTrigger", &Collider::isTrigger_)
        .Field("sharedMaterial", &Collider::material_)
        .Method("SetEnabled", &Collider::SetEnabled);
}

}  // namespace engine
