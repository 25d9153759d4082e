/*
 * Provides 2D float vector arithmetic, lengths, angles and interpolation, all inline. The compound
 * operators are built on the binary ones, and most length-based helpers work from SqrMagnitude so
 * that a square root is taken only where needed. Equality is approximate, whereas MoveTowards and
 * Angle use their own limits for degenerate input.
 */
#pragma once

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

// Two-component float vector (x right, y up).
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    // Squared distance below which two vectors compare equal.
    static constexpr float EQUALITY_SQR_DISTANCE = 9.99999944e-11f;
    // Length at or below which Normalized() gives the zero vector.
    static constexpr float NORMALIZE_MIN_LENGTH = 1e-5f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }
    static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 Down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 Left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 Right() { return {1.0f, 0.0f}; }

    // Index 0 is x, 1 is y. Any other index reads 0 and writes to a discarded scratch value.
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : 0.0f); }
    float& operator[](int i) {
        // One scratch float per thread keeps stray writes from racing. It is cleared on each call,
        // so an earlier stray write is not read back, but all references from bad indices on a
        // thread alias it.
        static thread_local float scratch;
        scratch = 0.0f;
        return i == 0 ? x : (i == 1 ? y : scratch);
    }

    constexpr float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    Vector2 Normalized() const {
        const float m = Magnitude();
        // A NaN length fails this comparison and also gives zero.
        return m > NORMALIZE_MIN_LENGTH ? Vector2(x / m, y / m) : Zero();
    }
    void Normalize() { *this = Normalized(); }

    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(const Vector2& o) { return *this = *this + o; }
    constexpr Vector2& operator-=(const Vector2& o) { return *this = *this - o; }
    constexpr Vector2& operator*=(float s) { return *this = *this * s; }
    constexpr Vector2& operator/=(float s) { return *this = *this / s; }
    // The limit is a distance of about 1e-5, so equality is not transitive: x values 0, 0.000008
    // and 0.000016 match their neighbours, but the first and last differ. Do not use it for
    // hashing or ordering.
    constexpr bool operator==(const Vector2& o) const { return (*this - o).SqrMagnitude() < EQUALITY_SQR_DISTANCE; }
    constexpr bool operator!=(const Vector2& o) const { return !(*this == o); }

    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float Distance(const Vector2& a, const Vector2& b) { return (a - b).Magnitude(); }
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 Min(const Vector2& a, const Vector2& b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static Vector2 Max(const Vector2& a, const Vector2& b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
    static Vector2 Lerp(const Vector2& a, const Vector2& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // t outside 0 to 1 extrapolates along the line. At t = 1 rounding can leave the result
    // slightly off b.
    static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    // Reaches target exactly once it is within maxDistanceDelta.
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
        const Vector2 d = target - current;
        const float sqr = d.SqrMagnitude();
        // The zero test guards the division below. The sign test is needed because squaring would
        // hide a negative step, which is meant to reach the next line and move away from target.
        if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta)) return target;
        // From (0, 0) to (3, 4) with a step of 2, the squared distance 25 exceeds 4 and the result
        // is (1.2, 1.6).
        return current + d / std::sqrt(sqr) * maxDistanceDelta;
    }
    // Unsigned angle in degrees; 0 when |from||to| < 1e-15.
    static float Angle(const Vector2& from, const Vector2& to) {
        // Multiplying the squared lengths first needs one square root instead of two.
        const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        if (denominator < 1e-15f) return 0.0f;
        // Rounding can take the cosine slightly outside -1 to 1, where acos returns NaN.
        return std::acos(Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::RAD_TO_DEG;
    }
    // Positive when to is counter-clockwise from from.
    static float SignedAngle(const Vector2& from, const Vector2& to) {
        // The sign comes from the 2D cross product: from (1, 0) to (0, 1) it is 1, giving +90.
        return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
    }
    // Quarter turn counter-clockwise: (1, 0) becomes (0, 1). The length is unchanged.
    static constexpr Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
    // The normal must have unit length. Direction (1, -1) against normal (0, 1) has dot product -1
    // and becomes (1, 1).
    static constexpr Vector2 Reflect(const Vector2& direction, const Vector2& normal) {
        return direction - normal * (2.0f * Dot(normal, direction));
    }
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength) {
        const float sqr = v.SqrMagnitude();
        // Comparing squares skips the square root for vectors already short enough, which are
        // returned unchanged. (6, 8) limited to 5 becomes (3, 4).
        if (sqr > maxLength * maxLength) return v / std::sqrt(sqr) * maxLength;
        return v;
    }
};

constexpr Vector2 operator*(float s, const Vector2& v) { return v * s; }

}  // namespace engine
