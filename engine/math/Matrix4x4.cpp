/*
 * Builds, inverts and multiplies 4x4 float matrices that act on column vectors. Storage is
 * column-major, with element (row, col) at m[col * 4 + row] and translation in m[12] to m[14].
 * Several builders write just the nonzero cells of a default-constructed matrix, so they depend on
 * it starting out as zero. Determinant and Inverse share one elimination routine.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>
#include <utility>

namespace engine {

Matrix4x4 Matrix4x4::FromColumns(const Vector4& c0, const Vector4& c1, const Vector4& c2, const Vector4& c3) {
    Matrix4x4 r;
    r.SetColumn(0, c0);
    r.SetColumn(1, c1);
    r.SetColumn(2, c2);
    r.SetColumn(3, c3);
    return r;
}

void Matrix4x4::SetColumn(int col, const Vector4& v) {
    for (int row = 0; row < 4; ++row) Set(row, col, v[row]);
}

void Matrix4x4::SetRow(int row, const Vector4& v) {
    for (int col = 0; col < 4; ++col) Set(row, col, v[col]);
}

Matrix4x4 Matrix4x4::Translate(const Vector3& v) {
    Matrix4x4 r = Identity();
    r.m[12] = v.x;
    r.m[13] = v.y;
    r.m[14] = v.z;
    return r;
}

// Expects a unit quaternion, since nothing here divides by its length. For a quarter turn about z,
// (0, 0, 0.7071, 0.7071), zz and wz are both 1, so the first column is (0, 1, 0) and the x axis
// lands on y.
Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
    const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    Matrix4x4 r;
    r.Set(0, 0, 1.0f - (yy + zz));
    r.Set(1, 0, xy + wz);
    r.Set(2, 0, xz - wy);
    r.Set(0, 1, xy - wz);
    r.Set(1, 1, 1.0f - (xx + zz));
    r.Set(2, 1, yz + wx);
    r.Set(0, 2, xz + wy);
    r.Set(1, 2, yz - wx);
    r.Set(2, 2, 1.0f - (xx + yy));
    r.Set(3, 3, 1.0f);
    return r;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& v) {
    Matrix4x4 r;
    r.m[0] = v.x;
    r.m[5] = v.y;
    r.m[10] = v.z;
    r.m[15] = 1.0f;
    return r;
}

// Gives Translate * Rotate * Scale without the full products: a scale on the right multiplies
// whole columns of the rotation. A point is therefore scaled first, then rotated, then moved.
Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    Matrix4x4 r = Rotate(rotation);
    for (int row = 0; row < 3; ++row) {
        r.m[0 * 4 + row] *= scale.x;
        r.m[1 * 4 + row] *= scale.y;
        r.m[2 * 4 + row] *= scale.z;
    }
    r.m[12] = position.x;
    r.m[13] = position.y;
    r.m[14] = position.z;
    return r;
}

namespace {

// Gauss-Jordan elimination with partial pivoting in double. Returns the determinant (0 for a singular matrix);
// when inverse is given and the matrix is regular, it receives the inverse (column-major like the input).
double Eliminate(const float* a, double* inverse) {
    double left[4][4];
    double right[4][4];
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            left[row][col] = a[col * 4 + row];
            right[row][col] = row == col ? 1.0 : 0.0;
        }
    }
    double det = 1.0;
    for (int col = 0; col < 4; ++col) {
        // The largest remaining entry becomes the pivot, which limits rounding error. If even that
        // is 0, the column has no usable pivot and the matrix is singular.
        int pivot = col;
        for (int row = col + 1; row < 4; ++row) {
            if (std::fabs(left[row][col]) > std::fabs(left[pivot][col])) pivot = row;
        }
        if (left[pivot][col] == 0.0) return 0.0;
        if (pivot != col) {
            for (int k = 0; k < 4; ++k) {
                std::swap(left[pivot][k], left[col][k]);
                std::swap(right[pivot][k], right[col][k]);
            }
            // Each row swap flips the sign of the determinant, which is otherwise the product of
            // the pivots.
            det = -det;
        }
        // Copied first, because left[col][col] becomes 1 during the division loop and the later
        // entries still need the old value.
        const double p = left[col][col];
        det *= p;
        for (int k = 0; k < 4; ++k) {
            left[col][k] /= p;
            right[col][k] /= p;
        }
        // Clearing the column both above and below the pivot leaves left as the identity and right
        // as the inverse, with no back substitution.
        for (int row = 0; row < 4; ++row) {
            if (row == col) continue;
            const double factor = left[row][col];
            if (factor == 0.0) continue;
            for (int k = 0; k < 4; ++k) {
                left[row][k] -= factor * left[col][k];
                right[row][k] -= factor * right[col][k];
            }
        }
    }
    if (inverse != nullptr) {
        for (int row = 0; row < 4; ++row) {
            for (int col = 0; col < 4; ++col) inverse[col * 4 + row] = right[row][col];
        }
    }
    return det;
}

}  // namespace

// A determinant too small for float becomes 0 here, though Inverse tests the double and may still
// succeed.
float Matrix4x4::Determinant() const { return static_cast<float>(Eliminate(m, nullptr)); }

Matrix4x4 Matrix4x4::Inverse() const {
    double inverse[16];
    const double det = Eliminate(m, inverse);
    // This test must come before inverse is read, because Eliminate leaves the array unwritten for
    // a singular matrix.
    if (det == 0.0 || !std::isfinite(det)) return Zero();
    Matrix4x4 r;
    for (int i = 0; i < 16; ++i) r.m[i] = static_cast<float>(inverse[i]);
    return r;
}

Matrix4x4 Matrix4x4::Transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) r.m[row * 4 + col] = m[col * 4 + row];
    }
    return r;
}

// Takes w from the bottom row and divides by it, as projections need. When w is 0 the undivided
// point is returned. For a bottom row of 0, 0, 0, 1, w is 1 and MultiplyPoint3x4 gives the same
// result with less work.
Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    const Vector3 v = MultiplyPoint3x4(p);
    const float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    if (w == 0.0f) return v;
    return v / w;
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Leaves out m[12] to m[14], so directions ignore translation but still take on rotation and
// scale.
Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

// The product applies o first and this matrix second, so the order of the operands matters.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += m[k * 4 + row] * o.m[col * 4 + k];
            r.m[col * 4 + row] = sum;
        }
    }
    return r;
}

Vector4 Matrix4x4::operator*(const Vector4& v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w, m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
            m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w, m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
}

// Exact, with no tolerance, so matrices reached by different arithmetic may differ. A NaN element
// makes a matrix unequal even to itself.
bool Matrix4x4::operator==(const Matrix4x4& o) const {
    for (int i = 0; i < 16; ++i) {
        if (m[i] != o.m[i]) return false;
    }
    return true;
}

// Maps the box to -1..1 on each axis, looking down negative z. With zNear 1 and zFar 3 the z scale
// is -1 and the offset -2, so z = -1 gives -1 and z = -3 gives 1.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    const float width = right - left;
    const float height = top - bottom;
    const float depth = zFar - zNear;
    if (width == 0.0f || height == 0.0f || depth == 0.0f) return Identity();
    Matrix4x4 r = Identity();
    r.Set(0, 0, 2.0f / width);
    r.Set(1, 1, 2.0f / height);
    r.Set(2, 2, -2.0f / depth);
    r.Set(0, 3, -(right + left) / width);
    r.Set(1, 3, -(top + bottom) / height);
    r.Set(2, 3, -(zFar + zNear) / depth);
    return r;
}

// The angle is the full vertical one: 90 degrees gives f = 1. The -1 in the bottom row puts -z
// into w, so the later division shrinks distant points. With zNear 1 and zFar 3, z = -3 gives 6 -
// 3 = 3 over w = 3, which is 1.
Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float zNear, float zFar) {
    const float tanHalf = std::tan(fovDegrees * Mathf::DEG_TO_RAD * 0.5f);
    if (tanHalf == 0.0f || aspect == 0.0f || zNear == zFar || !std::isfinite(tanHalf)) return Identity();
    const float f = 1.0f / tanHalf;
    Matrix4x4 r;
    r.Set(0, 0, f / aspect);
    r.Set(1, 1, f);
    r.Set(2, 2, (zFar + zNear) / (zNear - zFar));
    r.Set(2, 3, 2.0f * zFar * zNear / (zNear - zFar));
    r.Set(3, 2, -1.0f);
    return r;
}

// Places an object at from, so the result maps local space to the outer space. Going the other
// way, as a view transform does, takes its Inverse.
Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::One());
}

}  // namespace engine
