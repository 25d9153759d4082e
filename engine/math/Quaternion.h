#pragma once

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

// Rotation quaternion (x, y, z vector part, w scalar part). Angles in the API are degrees.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    // Two rotations are equal when |dot| exceeds 1 - this.
    static constexpr float EQUALITY_TOLERANCE = 1e-6f;

    // The default is all four components zero (not a rotation, but it leaves vectors unchanged); use Identity().
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    // Rotation by Euler angles in degrees, applied z first, then x, then y (q = qy * qx * qz).
    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // The Euler angles (degrees, each in [0, 360)) that Euler() turns back into this rotation. At the poles
    // (x = 90 or 270) the z angle is 0 and y carries the whole turn.
    Vector3 EulerAngles() const;

    // Rotation by angle degrees about axis (normalised here); identity for a zero axis.
    static Quaternion AngleAxis(float angleDegrees, const Vector3& axis);
    // Angle in degrees in [0, 360] and unit axis; the axis is (1, 0, 0) for a rotation of (almost) no angle.
    void ToAngleAxis(float& angleDegrees, Vector3& axis) const;
    // Rotation whose +z points along forward and whose +y is as close to up as possible. A zero forward gives
    // identity; a forward parallel to up gives the shortest turn of +z onto forward.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::Up());
    // Shortest rotation turning from onto to (identity when either is zero).
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);

    // Conjugate: the inverse of a unit rotation.
    static constexpr Quaternion Inverse(const Quaternion& q) { return {-q.x, -q.y, -q.z, q.w}; }
    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Angle in degrees between two rotations, in [0, 180].
    static float Angle(const Quaternion& a, const Quaternion& b);
    // Spherical blend along the shorter arc; t clamped to [0, 1].
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Normalised linear blend along the shorter arc; t clamped to [0, 1].
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Turns from toward to by at most maxDegreesDelta.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

    // Unit length; identity when the length is (almost) zero.
    Quaternion Normalized() const;
    void Normalize() { *this = Normalized(); }
    static Quaternion Normalize(const Quaternion& q) { return q.Normalized(); }

    constexpr Quaternion operator*(const Quaternion& r) const {
        return {w * r.x + x * r.w + y * r.z - z * r.y, w * r.y + y * r.w + z * r.x - x * r.z,
                w * r.z + z * r.w + x * r.y - y * r.x, w * r.w - x * r.x - y * r.y - z * r.z};
    }
    Quaternion& operator*=(const Quaternion& r) { return *this = *this * r; }
    // Rotates v by v + 2w(u x v) + 2u x (u x v), without normalising: the all-zero quaternion leaves v unchanged.
    constexpr Vector3 operator*(const Vector3& v) const {
        const Vector3 u(x, y, z);
        const Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }
    // Approximate: |dot| > 1 - 1e-6, so q and -q compare equal.
    bool operator==(const Quaternion& o) const { return std::fabs(Dot(*this, o)) > 1.0f - EQUALITY_TOLERANCE; }
    bool operator!=(const Quaternion& o) const { return !(*this == o); }
};

}  // namespace engine
