/*
 * Four-component float arithmetic, mostly built from small constexpr operators that return new
 * values. Length, normalising, distance and stepping go through SqrMagnitude, and equality tests
 * the squared length of the difference. Nothing checks for overflow or NaN, so those spread
 * through results as ordinary float arithmetic has it.
 */
#pragma once

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// Four-component float vector (homogeneous points, shader values).
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    // Squared distance below which two vectors compare equal.
    static constexpr float EQUALITY_SQR_DISTANCE = 9.99999944e-11f;
    // Length at or below which Normalized() gives the zero vector.
    static constexpr float NORMALIZE_MIN_LENGTH = 1e-5f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr Vector4(float x_, float y_, float z_) : x(x_), y(y_), z(z_), w(0.0f) {}
    // w defaults to 0, which marks a direction in homogeneous terms; a point that a matrix is to
    // translate needs w_ = 1.
    explicit constexpr Vector4(const Vector3& v, float w_ = 0.0f) : x(v.x), y(v.y), z(v.z), w(w_) {}
    explicit constexpr Vector4(const Vector2& v, float z_ = 0.0f, float w_ = 0.0f) : x(v.x), y(v.y), z(z_), w(w_) {}
    // Drops w without dividing by it, so a projected point needs its own division by w first.
    constexpr Vector3 ToVector3() const { return {x, y, z}; }
    constexpr Vector2 ToVector2() const { return {x, y}; }

    static constexpr Vector4 Zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 One() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    // Index 0..3 is x, y, z, w. Any other index reads 0 and writes to a discarded scratch value.
    float operator[](int i) const {
        switch (i) {
            case 0: return x;
            case 1: return y;
            case 2: return z;
            case 3: return w;
            default: return 0.0f;
        }
    }
    float& operator[](int i) {
        static thread_local float scratch;
        // Reset on each call, so a value written through an earlier bad index is not read back by
        // the next one.
        scratch = 0.0f;
        switch (i) {
            case 0: return x;
            case 1: return y;
            case 2: return z;
            case 3: return w;
            default: return scratch;
        }
    }

    constexpr float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    Vector4 Normalized() const {
        const float m = Magnitude();
        // (0, 3, 0, 4) has length 5 and gives (0, 0.6, 0, 0.8). The test also fails for a NaN
        // length, which gives zero.
        return m > NORMALIZE_MIN_LENGTH ? *this / m : Zero();
    }
    void Normalize() { *this = Normalized(); }

    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vector4 operator+(const Vector4& o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr Vector4 operator-(const Vector4& o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    constexpr Vector4 operator/(float s) const { return {x / s, y / s, z / s, w / s}; }
    constexpr Vector4& operator+=(const Vector4& o) { return *this = *this + o; }
    constexpr Vector4& operator-=(const Vector4& o) { return *this = *this - o; }
    constexpr Vector4& operator*=(float s) { return *this = *this * s; }
    constexpr Vector4& operator/=(float s) { return *this = *this / s; }
    // Components 5e-6 apart on one axis compare equal (2.5e-11), 2e-5 apart do not (4e-10). The
    // relation is not transitive, so it does not suit hashing or sorting. A NaN component makes a
    // vector unequal even to itself.
    constexpr bool operator==(const Vector4& o) const { return (*this - o).SqrMagnitude() < EQUALITY_SQR_DISTANCE; }
    constexpr bool operator!=(const Vector4& o) const { return !(*this == o); }

    static constexpr float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static float Distance(const Vector4& a, const Vector4& b) { return (a - b).Magnitude(); }
    static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    // Works per component, so the result may be neither input: (1, 5, 0, 0) and (2, 3, 0, 0) give
    // (1, 3, 0, 0).
    static Vector4 Min(const Vector4& a, const Vector4& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
    }
    static Vector4 Max(const Vector4& a, const Vector4& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
    }
    static Vector4 Lerp(const Vector4& a, const Vector4& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // At t = 1 rounding can miss b: from 1e8 to 1 the difference rounds to -1e8 and the result is
    // 0.
    static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) { return a + (b - a) * t; }
    // Reaches target exactly once it is within maxDistanceDelta.
    static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta) {
        const Vector4 d = target - current;
        const float sqr = d.SqrMagnitude();
        // The zero test keeps the division below from 0 / 0. The sign test is needed because
        // squaring loses the sign: a step of -12 would otherwise count as reaching a target 10
        // away.
        if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta)) return target;
        // From the origin to (10, 0, 0, 0), a step of 3 gives (3, 0, 0, 0) and a step of -3 moves
        // away to (-3, 0, 0, 0).
        return current + d / std::sqrt(sqr) * maxDistanceDelta;
    }
    // Projection on the line of onNormal; zero when onNormal is zero.
    static Vector4 Project(const Vector4& v, const Vector4& onNormal) {
        const float sqr = Dot(onNormal, onNormal);
        if (sqr < Mathf::EPSILON) return Zero();
        // Dividing by the squared length means onNormal need not be a unit vector: (3, 4, 0, 0) on
        // (2, 0, 0, 0) is 6 / 4 = 1.5 times it, (3, 0, 0, 0).
        return onNormal * (Dot(v, onNormal) / sqr);
    }
};

constexpr Vector4 operator*(float s, const Vector4& v) { return v * s; }

}  // namespace engine
