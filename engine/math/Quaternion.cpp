/*
 * Builds rotations from angles, axes and directions, converts them back to angles, and blends or
 * steps between them. Public angles are degrees; AxisRotation takes half angles in radians, and
 * EulerAngles wraps its results through WrapDegrees. LookRotation goes through FromBasis, or
 * through FromToRotation when no right vector can be formed. Slerp and RotateTowards share
 * SlerpUnclamped, which like Lerp ends in Normalized, so float drift does not build up and a
 * degenerate length becomes identity.
 */
#include "engine/math/Quaternion.h"

#include <algorithm>

namespace engine {

namespace {

// Degrees wrapped into [0, 360) (rounding to float can give 360, which becomes 0; -0 becomes +0).
float WrapDegrees(double degrees) {
    // fmod keeps the sign of its input, so -450 gives -90 here and 270 after the next line.
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) wrapped += 360.0;
    const float result = static_cast<float>(wrapped + 0.0);
    return result >= 360.0f ? 0.0f : result;
}

// Rotation from an orthonormal basis (the images of +x, +y, +z), by the largest-diagonal method.
Quaternion FromBasis(const Vector3& right, const Vector3& up, const Vector3& forward) {
    // The basis vectors are the matrix columns, so the first digit is the row and the second the
    // column.
    const double m00 = right.x, m01 = up.x, m02 = forward.x;
    const double m10 = right.y, m11 = up.y, m12 = forward.y;
    const double m20 = right.z, m21 = up.z, m22 = forward.z;
    const double trace = m00 + m11 + m22;
    double qx, qy, qz, qw;
    // The trace equals 4w² - 1, so this branch has |w| above 0.5 and s = 4w is well away from
    // zero. A 90 degree turn about y has trace 1, s = 2.828, and qw = qy = 0.707.
    if (trace > 0.0) {
        const double s = std::sqrt(trace + 1.0) * 2.0;
        qw = 0.25 * s;
        qx = (m21 - m12) / s;
        qy = (m02 - m20) / s;
        qz = (m10 - m01) / s;
    } else if (m00 > m11 && m00 > m22) {
        const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        qw = (m21 - m12) / s;
        qx = 0.25 * s;
        qy = (m01 + m10) / s;
        qz = (m02 + m20) / s;
    } else if (m11 > m22) {
        // Each fallback branch divides by four times the largest vector component, never by a
        // small w. A half turn about y has diagonal (-1, 1, -1), giving s = 4, qy = 1 and qw = 0.
        const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        qw = (m02 - m20) / s;
        qx = (m01 + m10) / s;
        qy = 0.25 * s;
        qz = (m12 + m21) / s;
    } else {
        const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
        qw = (m10 - m01) / s;
        qx = (m02 + m20) / s;
        qy = (m12 + m21) / s;
        qz = 0.25 * s;
    }
    return Quaternion(static_cast<float>(qx), static_cast<float>(qy), static_cast<float>(qz), static_cast<float>(qw))
        .Normalized();
}

// The axis must already have unit length, or the result is not a unit quaternion.
Quaternion AxisRotation(float halfRadians, float ax, float ay, float az) {
    const float s = std::sin(halfRadians);
    return {ax * s, ay * s, az * s, std::cos(halfRadians)};
}

}  // namespace

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    const float half = Mathf::DEG_TO_RAD * 0.5f;
    const Quaternion qx = AxisRotation(xDegrees * half, 1.0f, 0.0f, 0.0f);
    const Quaternion qy = AxisRotation(yDegrees * half, 0.0f, 1.0f, 0.0f);
    const Quaternion qz = AxisRotation(zDegrees * half, 0.0f, 0.0f, 1.0f);
    // The rightmost factor acts first; EulerAngles relies on this exact order.
    return qy * qx * qz;
}

Vector3 Quaternion::EulerAngles() const {
    // For R = Ry * Rx * Rz: R12 = -sin x, R02 / R22 = tan y, R10 / R11 = tan z.
    const double len = std::sqrt(double(x) * x + double(y) * y + double(z) * z + double(w) * w);
    // The negated comparison also catches a NaN length.
    if (!(len > 0.0) || !std::isfinite(len)) return Vector3::Zero();
    const double qx = x / len, qy = y / len, qz = z / len, qw = w / len;
    const double r12 = 2.0 * (qy * qz - qw * qx);
    // Rounding can push the value just past 1, where asin would return NaN.
    const double sinX = std::clamp(-r12, -1.0, 1.0);
    constexpr double RAD_TO_DEG = 57.295779513082320876798;
    double ex, ey, ez;
    // The limit is about 0.06 degrees from the pole. Closer in, cos x nearly vanishes and both
    // atan2 calls below would work on rounding noise.
    if (std::fabs(sinX) < 0.9999995) {
        ex = std::asin(sinX);
        // Both arguments carry the same factor cos x, which is positive here, so atan2 finds the
        // right quadrant without dividing it out.
        ey = std::atan2(2.0 * (qx * qz + qw * qy), 1.0 - 2.0 * (qx * qx + qy * qy));
        ez = std::atan2(2.0 * (qx * qy + qw * qz), 1.0 - 2.0 * (qx * qx + qz * qz));
    } else {
        // Looking straight up or down: only y - z (or y + z) is defined, so z is taken as 0.
        ex = sinX > 0.0 ? 1.5707963267948966 : -1.5707963267948966;
        // With z = 0, R20 = -sin y and R00 = cos y, which stay well defined at the pole.
        ey = std::atan2(-2.0 * (qx * qz - qw * qy), 1.0 - 2.0 * (qy * qy + qz * qz));
        ez = 0.0;
    }
    return {WrapDegrees(ex * RAD_TO_DEG), WrapDegrees(ey * RAD_TO_DEG), WrapDegrees(ez * RAD_TO_DEG)};
}

Quaternion Quaternion::AngleAxis(float angleDegrees, const Vector3& axis) {
    const Vector3 n = axis.Normalized();
    if (n.SqrMagnitude() == 0.0f) return Identity();
    return AxisRotation(angleDegrees * Mathf::DEG_TO_RAD * 0.5f, n.x, n.y, n.z);
}

void Quaternion::ToAngleAxis(float& angleDegrees, Vector3& axis) const {
    const Quaternion q = Normalized();
    const float cw = Mathf::Clamp(q.w, -1.0f, 1.0f);
    // A negative w gives more than 180 degrees: w = -0.5 yields 240.
    angleDegrees = 2.0f * std::acos(cw) * Mathf::RAD_TO_DEG;
    const float s = std::sqrt(Mathf::Max(0.0f, 1.0f - cw * cw));
    // s is the sine of the half angle. It vanishes near w = 1 and also near w = -1, where the
    // angle is about 360.
    if (s < 1e-6f) {
        axis = Vector3::Right();
        return;
    }
    axis = Vector3(q.x / s, q.y / s, q.z / s);
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0.0f) return Identity();
    Vector3 right = Vector3::Cross(up, f);
    // A zero up vector lands here too. Since up is not normalised, the threshold scales with its
    // length.
    if (right.Magnitude() < 1e-6f) return FromToRotation(Vector3::Forward(), f);
    right = right.Normalized();
    // f and right are perpendicular unit vectors, so their cross product is the corrected unit up.
    return FromBasis(right, Vector3::Cross(f, right), f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = from.Normalized();
    const Vector3 b = to.Normalized();
    if (a.SqrMagnitude() == 0.0f || b.SqrMagnitude() == 0.0f) return Identity();
    const float d = Vector3::Dot(a, b);
    // For opposite vectors both the cross product and 1 + d vanish, so a half turn (w = 0) about a
    // perpendicular axis is used.
    if (d < -0.999999f) {
        const Vector3 axis = AnyPerpendicular(a);
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    const Vector3 c = Vector3::Cross(a, b);
    // The parts are sin and 1 + cos of the full angle, in the same ratio as sin and cos of the
    // half angle, so normalising replaces any trigonometry. At 90 degrees, 1 and 1 become 0.707
    // each.
    return Quaternion(c.x, c.y, c.z, 1.0f + d).Normalized();
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped.
    const float d = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
    // Matches the tolerance of operator==: turns under about 0.16 degrees report exactly 0, which
    // RotateTowards tests for.
    if (d > 1.0f - EQUALITY_TOLERANCE) return 0.0f;
    return 2.0f * std::acos(d) * Mathf::RAD_TO_DEG;
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    if (t <= 0.0f) return a;
    if (t >= 1.0f) return b;
    return SlerpUnclamped(a, b, t);
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    double d = double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z + double(a.w) * b.w;
    double sign = 1.0;
    // Negating one end leaves its rotation unchanged but selects the shorter arc.
    if (d < 0.0) {
        d = -d;
        sign = -1.0;
    }
    double wa = 1.0 - t;
    double wb = t;
    // Nearly the same rotation: the sine weights lose precision, and a linear blend is as good.
    if (d < 0.9995) {
        // theta is half the rotation angle between the ends. For ends 90 degrees apart and t =
        // 0.5, theta is 45 degrees and both weights are 0.541.
        const double theta = std::acos(d);
        const double sinTheta = std::sin(theta);
        wa = std::sin((1.0 - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    wb *= sign;
    return Quaternion(static_cast<float>(a.x * wa + b.x * wb), static_cast<float>(a.y * wa + b.y * wb),
                      static_cast<float>(a.z * wa + b.z * wb), static_cast<float>(a.w * wa + b.w * wb))
        .Normalized();
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    const float wa = 1.0f - t;
    const float wb = t * sign;
    return Quaternion(a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb).Normalized();
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    // Also keeps the division below away from zero.
    if (angle == 0.0f) return to;
    // With 40 degrees to go and a step of 10, t is 0.25. A negative step gives a negative t and
    // turns away from the target.
    const float t = maxDegreesDelta / angle;
    if (t >= 1.0f) return to;
    return SlerpUnclamped(from, to, t);
}

Quaternion Quaternion::Normalized() const {
    const float len = std::sqrt(Dot(*this, *this));
    // Written as a negated test so that NaN also ends up as identity.
    if (!(len >= 1e-10f) || !std::isfinite(len)) return Identity();
    return {x / len, y / len, z / len, w / len};
}

}  // namespace engine
