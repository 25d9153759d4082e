#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// 4x4 float matrix, column-major: element (row, col) is m[col * 4 + row]. Points are columns multiplied on the
// right (M * p), so A * B applies B first.
struct Matrix4x4 {
    float m[16] = {};

    // All zero; use Identity() for the neutral transform.
    constexpr Matrix4x4() = default;

    static constexpr Matrix4x4 Zero() { return {}; }
    static constexpr Matrix4x4 Identity() {
        Matrix4x4 r;
        r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
        return r;
    }
    static Matrix4x4 FromColumns(const Vector4& c0, const Vector4& c1, const Vector4& c2, const Vector4& c3);

    // Out-of-range indices read 0 and writes to them are ignored.
    constexpr float Get(int row, int col) const { return InRange(row, col) ? m[col * 4 + row] : 0.0f; }
    constexpr void Set(int row, int col, float v) {
        if (InRange(row, col)) m[col * 4 + row] = v;
    }
    Vector4 GetColumn(int col) const { return {Get(0, col), Get(1, col), Get(2, col), Get(3, col)}; }
    Vector4 GetRow(int row) const { return {Get(row, 0), Get(row, 1), Get(row, 2), Get(row, 3)}; }
    void SetColumn(int col, const Vector4& v);
    void SetRow(int row, const Vector4& v);
    // The translation part (column 3).
    Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }

    static Matrix4x4 Translate(const Vector3& v);
    // Rotation matrix of q (without normalising it, matching Quaternion * Vector3).
    static Matrix4x4 Rotate(const Quaternion& q);
    static Matrix4x4 Scale(const Vector3& v);
    // Translate(position) * Rotate(rotation) * Scale(scale).
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);

    float Determinant() const;
    // The zero matrix when this one cannot be inverted.
    Matrix4x4 Inverse() const;
    Matrix4x4 Transpose() const;
    static Matrix4x4 Inverse(const Matrix4x4& a) { return a.Inverse(); }
    static Matrix4x4 Transpose(const Matrix4x4& a) { return a.Transpose(); }

    // Full transform with the perspective divide (skipped when w is 0, so the result stays finite).
    Vector3 MultiplyPoint(const Vector3& p) const;
    // Affine transform: rotation, scale and translation, no divide.
    Vector3 MultiplyPoint3x4(const Vector3& p) const;
    // Direction: the upper 3x3 only.
    Vector3 MultiplyVector(const Vector3& v) const;

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector4 operator*(const Vector4& v) const;
    // Exact component comparison.
    bool operator==(const Matrix4x4& o) const;
    bool operator!=(const Matrix4x4& o) const { return !(*this == o); }

    // Projections map view space (looking along -z, +y up) to clip space with depth -1..1. Degenerate
    // arguments (zero width, height, depth or aspect) give the identity matrix.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);
    // Object-to-world matrix of something standing at from with its +z toward to and +y toward up.
    static Matrix4x4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up = Vector3::Up());

private:
    static constexpr bool InRange(int row, int col) { return row >= 0 && row < 4 && col >= 0 && col < 4; }
};

}  // namespace engine
