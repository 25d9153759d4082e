#pragma once

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

// Three-component float vector: +x right, +y up, +z forward.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    // Squared distance below which two vectors compare equal.
    static constexpr float EQUALITY_SQR_DISTANCE = 9.99999944e-11f;
    // Length at or below which Normalized() gives the zero vector.
    static constexpr float NORMALIZE_MIN_LENGTH = 1e-5f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0.0f) {}
    explicit constexpr Vector3(const Vector2& v, float z_ = 0.0f) : x(v.x), y(v.y), z(z_) {}
    constexpr Vector2 ToVector2() const { return {x, y}; }

    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }
    static constexpr Vector3 PositiveInfinity() {
        return {Mathf::POSITIVE_INFINITY, Mathf::POSITIVE_INFINITY, Mathf::POSITIVE_INFINITY};
    }
    static constexpr Vector3 NegativeInfinity() {
        return {Mathf::NEGATIVE_INFINITY, Mathf::NEGATIVE_INFINITY, Mathf::NEGATIVE_INFINITY};
    }

    // Index 0..2 is x, y, z. Any other index reads 0 and writes to a discarded scratch value.
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : 0.0f)); }
    float& operator[](int i) {
        static thread_local float scratch;
        scratch = 0.0f;
        return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : scratch));
    }

    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // The zero vector when the length is 1e-5 or less, so a zero (or tiny) vector stays zero.
    Vector3 Normalized() const {
        const float m = Magnitude();
        return m > NORMALIZE_MIN_LENGTH ? Vector3(x / m, y / m, z / m) : Zero();
    }
    void Normalize() { *this = Normalized(); }

    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(const Vector3& o) { return *this = *this + o; }
    constexpr Vector3& operator-=(const Vector3& o) { return *this = *this - o; }
    constexpr Vector3& operator*=(float s) { return *this = *this * s; }
    constexpr Vector3& operator/=(float s) { return *this = *this / s; }
    // Approximate: the squared distance is below 1e-10.
    constexpr bool operator==(const Vector3& o) const { return (*this - o).SqrMagnitude() < EQUALITY_SQR_DISTANCE; }
    constexpr bool operator!=(const Vector3& o) const { return !(*this == o); }

    static constexpr float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).Magnitude(); }
    static float Magnitude(const Vector3& v) { return v.Magnitude(); }
    static constexpr float SqrMagnitude(const Vector3& v) { return v.SqrMagnitude(); }
    static Vector3 Normalize(const Vector3& v) { return v.Normalized(); }
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Min(const Vector3& a, const Vector3& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static Vector3 Max(const Vector3& a, const Vector3& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    // Reaches target exactly once it is within maxDistanceDelta.
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
        const Vector3 d = target - current;
        const float sqr = d.SqrMagnitude();
        if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta)) return target;
        return current + d / std::sqrt(sqr) * maxDistanceDelta;
    }

    // Unsigned angle in degrees, in [0, 180]; 0 when |from||to| < 1e-15.
    static float Angle(const Vector3& from, const Vector3& to) {
        const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        if (denominator < 1e-15f) return 0.0f;
        return std::acos(Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::RAD_TO_DEG;
    }
    // Unsigned angle given the sign of the turn about axis: positive when Quaternion::AngleAxis(angle, axis)
    // turns from toward to (forward to right about up is +90).
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
        return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
    }

    // Spherical blend about the origin: the direction turns along the great circle while the length is blended
    // linearly. t is clamped; t <= 0 returns exactly from and t >= 1 exactly to.
    static Vector3 Slerp(const Vector3& from, const Vector3& to, float t);
    // As Slerp without clamping t (t == 0 and t == 1 still return the ends exactly).
    static Vector3 SlerpUnclamped(const Vector3& from, const Vector3& to, float t);
    // Turns current toward target by at most maxRadiansDelta and changes its length by at most maxMagnitudeDelta.
    // A negative angle turns away (up to opposite). With a zero-length end it moves linearly.
    static Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                                 float maxMagnitudeDelta);

    // Projection on the line of onNormal; zero when onNormal is zero.
    static Vector3 Project(const Vector3& v, const Vector3& onNormal) {
        const float sqr = Dot(onNormal, onNormal);
        if (sqr < Mathf::EPSILON) return Zero();
        return onNormal * (Dot(v, onNormal) / sqr);
    }
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) { return v - Project(v, planeNormal); }
    static constexpr Vector3 Reflect(const Vector3& direction, const Vector3& normal) {
        return direction - normal * (2.0f * Dot(normal, direction));
    }
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
        const float sqr = v.SqrMagnitude();
        if (sqr > maxLength * maxLength) return v / std::sqrt(sqr) * maxLength;
        return v;
    }
};

constexpr Vector3 operator*(float s, const Vector3& v) { return v * s; }

// Some unit vector at right angles to the unit vector a (used when a turn has no plane of its own).
Vector3 AnyPerpendicular(const Vector3& a);

}  // namespace engine
