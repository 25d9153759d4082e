/*
 * Turns a stored centre and radius into a world sphere for the physics shape, point tests and
 * bounds. The setters mark the shape dirty only on a real change, so repeated writes cost no
 * rebuild. Building and measuring both scale the radius by the largest absolute axis, so they
 * agree on the size.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/BulletConvert.h"
#include "engine/registry/TypeRegistry.h"

namespace engine {
namespace {
constexpr float SPHERE_MIN_RADIUS = 1e-4f;
constexpr float SPHERE_INSIDE_EPSILON = 1e-5f;
float MaxAxis(const Vector3& s) { return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}); }
}  // namespace

void SphereCollider::SetCenter(const Vector3& center) {
    if (center.x == center_.x && center.y == center_.y && center.z == center_.z) return;
    center_ = center;
    MarkShapeDirty();
}

void SphereCollider::SetRadius(float radius) {
    // The sign is dropped before comparing, so -0.5 on a radius of 0.5 changes nothing.
    radius = std::fabs(radius);
    if (radius == radius_) return;
    radius_ = radius;
    MarkShapeDirty();
}

float SphereCollider::WorldRadius() const {
    Transform* t = GetTransform();
    return radius_ * (t ? MaxAxis(t->LossyScale()) : 1.0f);
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const Vector3& scale) const {
    return std::make_unique<btSphereShape>(std::max(radius_ * MaxAxis(scale), SPHERE_MIN_RADIUS));
}

bool SphereCollider::ContainsPoint(const Vector3& worldPoint) const {
    Vector3 p;
    Quaternion q;
    ShapePose(p, q);
    float r = WorldRadius() - SPHERE_INSIDE_EPSILON;
    // The sign check matters: squaring a negative r would let a zero-sized sphere contain points
    // near its centre.
    return r > 0 && (worldPoint - p).SqrMagnitude() < r * r;
}

engine::Bounds SphereCollider::LocalBounds() const {
    // Scaled per axis by the caller; a sphere takes the largest axis, so pre-divide to keep it round.
    Transform* t = GetTransform();
    Vector3 s = t ? t->LossyScale() : Vector3::One();
    float r = WorldRadius();
    // Radius 0.5 under scale (2, 1, 1) gives size (1, 2, 2), which scales back to (2, 2, 2).
    auto safe = [](float value, float scale) { return std::fabs(scale) > 1e-12f ? value / std::fabs(scale) : 0.0f; };
    return engine::Bounds(Vector3::Zero(), Vector3(safe(2 * r, s.x), safe(2 * r, s.y), safe(2 * r, s.z)));
}

void SphereCollider::RegisterType(TypeRegistry& registry) {
    registry.Register<SphereCollider, Collider>("SphereCollider")
        .Field("center", &SphereCollider::center_)
        .Field("radius", &SphereCollider::radius_);
}

}  // namespace engine
