#include "engine/math/Vector3.h"

namespace engine {

Vector3 AnyPerpendicular(const Vector3& a) {
    const Vector3 other = std::fabs(a.x) < 0.9f ? Vector3::Right() : Vector3::Up();
    return Vector3::Cross(a, other).Normalized();
}

namespace {

// Unit a turned by angle radians toward unit b (cosine of their angle given) in their common plane. Opposite
// vectors turn about an arbitrary perpendicular.
Vector3 TurnToward(const Vector3& a, const Vector3& b, float cosAngle, float angle) {
    Vector3 side = b - a * cosAngle;
    const float sideLength = side.Magnitude();
    if (sideLength < 1e-6f) {
        if (cosAngle > 0.0f) return a;
        side = AnyPerpendicular(a);
    } else {
        side = side / sideLength;
    }
    return a * std::cos(angle) + side * std::sin(angle);
}

// atan2 keeps small angles that acos of a dot product near 1 would round to 0 (repeated small slerp steps
// would otherwise stall short of the target).
float AngleBetweenUnit(const Vector3& a, const Vector3& b, float cosAngle) {
    return std::atan2(Vector3::Cross(a, b).Magnitude(), cosAngle);
}

}  // namespace

Vector3 Vector3::Slerp(const Vector3& from, const Vector3& to, float t) {
    if (t <= 0.0f) return from;
    if (t >= 1.0f) return to;
    return SlerpUnclamped(from, to, t);
}

Vector3 Vector3::SlerpUnclamped(const Vector3& from, const Vector3& to, float t) {
    if (t == 0.0f) return from;
    if (t == 1.0f) return to;
    const float fromLength = from.Magnitude();
    const float toLength = to.Magnitude();
    const float length = fromLength + (toLength - fromLength) * t;
    // With a zero end there is no direction to turn from or to: keep the other end's direction.
    if (fromLength == 0.0f && toLength == 0.0f) return Zero();
    if (fromLength == 0.0f) return to / toLength * length;
    if (toLength == 0.0f) return from / fromLength * length;
    const Vector3 a = from / fromLength;
    const Vector3 b = to / toLength;
    const float cosAngle = Mathf::Clamp(Dot(a, b), -1.0f, 1.0f);
    const float angle = AngleBetweenUnit(a, b, cosAngle);
    return TurnToward(a, b, cosAngle, angle * t) * length;
}

Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
    const float currentLength = current.Magnitude();
    const float targetLength = target.Magnitude();
    if (currentLength == 0.0f || targetLength == 0.0f) return MoveTowards(current, target, maxMagnitudeDelta);
    const Vector3 a = current / currentLength;
    const Vector3 b = target / targetLength;
    const float cosAngle = Mathf::Clamp(Dot(a, b), -1.0f, 1.0f);
    const float angle = AngleBetweenUnit(a, b, cosAngle);
    const float length = Mathf::MoveTowards(currentLength, targetLength, maxMagnitudeDelta);
    if (maxRadiansDelta >= angle) {
        if (length == targetLength) return target;
        return b * length;
    }
    const float step = maxRadiansDelta >= 0.0f ? maxRadiansDelta : Mathf::Max(maxRadiansDelta, angle - Mathf::PI);
    return TurnToward(a, b, cosAngle, step) * length;
}

}  // namespace engine
