/*
 * Gives a collider the form of a capsule, described as an inner segment along one local axis with
 * a radius around it. Scaled turns the stored radius, height and direction into world sizes, and
 * the Bullet shape, the point test and the bounds all start from its result, so they agree on the
 * form. The setters mark the shape dirty only when a value really changes.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Logger.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletConvert.h"
#include "engine/registry/TypeRegistry.h"

namespace engine {
namespace {
// Floor for the scaled radius, so a zero radius or scale still gives a shape with some size.
constexpr float CAPSULE_MIN_RADIUS = 1e-4f;
constexpr float CAPSULE_INSIDE_EPSILON = 1e-5f;
float Axis(const Vector3& v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }
}  // namespace

void CapsuleCollider::SetCenter(const Vector3& center) {
    if (center.x == center_.x && center.y == center_.y && center.z == center_.z) return;
    center_ = center;
    MarkShapeDirty();
}

void CapsuleCollider::SetRadius(float radius) {
    radius = std::fabs(radius);
    if (radius == radius_) return;
    radius_ = radius;
    MarkShapeDirty();
}

void CapsuleCollider::SetHeight(float height) {
    height = std::fabs(height);
    if (height == height_) return;
    height_ = height;
    MarkShapeDirty();
}

void CapsuleCollider::SetDirection(int direction) {
    if (direction < 0 || direction > 2) {
        Logger::Error("CapsuleCollider direction must be 0 (X), 1 (Y) or 2 (Z).");
        return;
    }
    if (direction == direction_) return;
    direction_ = direction;
    MarkShapeDirty();
}

// The radius follows the larger of the two scales across the axis, and the segment is what the
// height leaves after both caps. Radius 0.5 and height 2 along Y under scale (1, 2, 3) give radius
// 1.5 and half segment 2 - 1.5 = 0.5.
void CapsuleCollider::Scaled(const Vector3& scale, float& radius, float& halfSegment) const {
    Vector3 s(std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z));
    float along = Axis(s, direction_);
    float across = std::max(Axis(s, (direction_ + 1) % 3), Axis(s, (direction_ + 2) % 3));
    radius = std::max(radius_ * across, CAPSULE_MIN_RADIUS);
    halfSegment = std::max(height_ * along * 0.5f - radius, 0.0f);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const Vector3& scale) const {
    float r, half;
    Scaled(scale, r, half);
    // The caps use up the whole height, so a sphere has the same form.
    if (half <= 0.0f) return std::make_unique<btSphereShape>(r);
    switch (direction_) {
        // Bullet takes the distance between the cap centres as the height, not the full length,
        // hence twice the half segment. Its plain capsule lies along Y.
        case 0: return std::make_unique<btCapsuleShapeX>(r, 2 * half);
        case 2: return std::make_unique<btCapsuleShapeZ>(r, 2 * half);
        default: return std::make_unique<btCapsuleShape>(r, 2 * half);
    }
}

bool CapsuleCollider::ContainsPoint(const Vector3& worldPoint) const {
    Transform* t = GetTransform();
    float r, half;
    Scaled(t->LossyScale(), r, half);
    Vector3 p;
    Quaternion q;
    ShapePose(p, q);
    Vector3 local = Quaternion::Inverse(q) * (worldPoint - p);
    float along = Axis(local, direction_);
    // The nearest point of the inner segment; the point is inside when it lies closer to this than
    // the radius. For a sphere half is 0 and this is the centre.
    float clamped = std::clamp(along, -half, half);
    Vector3 axisPoint =
        direction_ == 0 ? Vector3(clamped, 0, 0) : (direction_ == 1 ? Vector3(0, clamped, 0) : Vector3(0, 0, clamped));
    float inner = r - CAPSULE_INSIDE_EPSILON;
    return inner > 0 && (local - axisPoint).SqrMagnitude() < inner * inner;
}

// Collider::Bounds multiplies by the scale on each axis, while a capsule's radius follows only the
// larger one, so the world size is divided by the scale here to come out right. Under scale (1, 2,
// 3) the default capsule measures (3, 4, 3), and (3, 2, 1) is returned.
engine::Bounds CapsuleCollider::LocalBounds() const {
    Transform* t = GetTransform();
    Vector3 s = t ? t->LossyScale() : Vector3::One();
    float r, half;
    Scaled(s, r, half);
    Vector3 size(2 * r, 2 * r, 2 * r);
    if (direction_ == 0) size.x += 2 * half;
    else if (direction_ == 1) size.y += 2 * half;
    else size.z += 2 * half;
    // An axis with almost no scale gives 0 in place of a division by zero.
    auto safe = [](float value, float scale) { return std::fabs(scale) > 1e-12f ? value / std::fabs(scale) : 0.0f; };
    return engine::Bounds(Vector3::Zero(), Vector3(safe(size.x, s.x), safe(size.y, s.y), safe(size.z, s.z)));
}

void CapsuleCollider::RegisterType(TypeRegistry& registry) {
    registry.Register<CapsuleCollider, Collider>("CapsuleCollider")
        .Field("center", &CapsuleCollider::center_)
        .Field("radius", &CapsuleCollider::radius_)
        .Field("height", &CapsuleCollider::height_)
        .Field("direction", &CapsuleCollider::direction_);
}

}  // namespace engine
