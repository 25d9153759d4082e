/*
 * Gives a collider the form of a box, as a Bullet shape, as a point test and as local bounds. The
 * setters store the new value and mark the shape dirty only on a real change, and the world later
 * asks BuildShape for a new one. The centre is left out of the shape because ShapePose already
 * moves the frame by it.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/BulletConvert.h"
#include "engine/registry/TypeRegistry.h"

namespace engine {
namespace {
// Shapes thinner than this are thickened: Bullet cannot represent a flat box.
constexpr float MIN_HALF_EXTENT = 1e-4f;
// Margins at most this fraction of the smallest half size, so small boxes keep their size.
constexpr float MARGIN_FRACTION = 0.5f;
// Taken off each half size in the point test, so points on a face count as outside.
constexpr float BOX_INSIDE_EPSILON = 1e-5f;
}  // namespace

void BoxCollider::SetCenter(const Vector3& center) {
    // The components are compared exactly as well, so even a tiny move goes through whatever
    // tolerance == has.
    if (center == center_ && center.x == center_.x && center.y == center_.y && center.z == center_.z) return;
    center_ = center;
    MarkShapeDirty();
}

void BoxCollider::SetSize(const Vector3& size) {
    Vector3 s(std::fabs(size.x), std::fabs(size.y), std::fabs(size.z));
    if (s.x == size_.x && s.y == size_.y && s.z == size_.z) return;
    size_ = s;
    MarkShapeDirty();
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const Vector3& scale) const {
    btVector3 half(std::max(size_.x * scale.x * 0.5f, MIN_HALF_EXTENT),
                   std::max(size_.y * scale.y * 0.5f, MIN_HALF_EXTENT),
                   std::max(size_.z * scale.z * 0.5f, MIN_HALF_EXTENT));
    auto box = std::make_unique<btBoxShape>(half);
    float smallest = half.minAxis() == 0 ? half.x() : (half.minAxis() == 1 ? half.y() : half.z());
    // With half sizes 1, 1 and 0.02 the margin is held to 0.01 at most.
    if (box->getMargin() > smallest * MARGIN_FRACTION) box->setMargin(smallest * MARGIN_FRACTION);
    return box;
}

bool BoxCollider::ContainsPoint(const Vector3& worldPoint) const {
    Transform* t = GetTransform();
    Vector3 p;
    Quaternion q;
    ShapePose(p, q);
    // This undoes the pose but not the scale, which is why the half sizes below are scaled. An
    // axis scaled to 0 leaves no inside at all.
    Vector3 local = Quaternion::Inverse(q) * (worldPoint - p);
    Vector3 s = t->LossyScale();
    Vector3 half(std::fabs(size_.x * s.x) * 0.5f, std::fabs(size_.y * s.y) * 0.5f, std::fabs(size_.z * s.z) * 0.5f);
    return std::fabs(local.x) < half.x - BOX_INSIDE_EPSILON && std::fabs(local.y) < half.y - BOX_INSIDE_EPSILON &&
           std::fabs(local.z) < half.z - BOX_INSIDE_EPSILON;
}

// Unscaled and centred on zero: Collider::Bounds applies the scale and the pose.
engine::Bounds BoxCollider::LocalBounds() const { return engine::Bounds(Vector3::Zero(), size_); }

void BoxCollider::RegisterType(TypeRegistry& registry) {
    registry.Register<BoxCollider, Collider>("BoxCollider")
        .Field("center", &BoxCollider::center_)
        .Field("size", &BoxCollider::size_);
}

}  // namespace engine
