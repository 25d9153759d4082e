/*
 * Tests Matrix4x4 from its storage up: element layout first, then TRS against the same steps done
 * with vectors and quaternions, then inverse, projections and LookAt. Expected points are worked
 * out by hand or by the other math types, so a mistake in the multiplication cannot cancel itself
 * out there. Matrices act on column vectors, which makes the rightmost factor of a product the
 * first to apply.
 */
#include <gtest/gtest.h>

#include "engine/math/Matrix4x4.h"

namespace engine {
namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Reports row and column on failure, as one wrong cell is often enough to tell which term is off.
void ExpectNear(const Matrix4x4& actual, const Matrix4x4& expected, float tolerance = 1e-5f) {
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            EXPECT_NEAR(actual.Get(row, col), expected.Get(row, col), tolerance) << "(" << row << "," << col << ")";
        }
    }
}

TEST(Matrix4x4Test, LayoutIsColumnMajor) {
    const Matrix4x4 t = Matrix4x4::Translate({1.0f, 2.0f, 3.0f});
    EXPECT_EQ(t.m[12], 1.0f);
    EXPECT_EQ(t.m[13], 2.0f);
    EXPECT_EQ(t.m[14], 3.0f);
    EXPECT_EQ(t.Get(0, 3), 1.0f);
    EXPECT_EQ(t.Get(2, 3), 3.0f);
    EXPECT_EQ(t.Get(3, 3), 1.0f);
    EXPECT_EQ(t.GetPosition(), Vector3(1.0f, 2.0f, 3.0f));

    Matrix4x4 m = Matrix4x4::Identity();
    m.Set(1, 2, 5.0f);
    // Row r of column c is stored at c * 4 + r, so (1, 2) is element 9.
    EXPECT_EQ(m.m[2 * 4 + 1], 5.0f);
    EXPECT_EQ(m.Transpose().Get(2, 1), 5.0f);
    EXPECT_EQ(m.GetRow(1), Vector4(0.0f, 1.0f, 5.0f, 0.0f));
    EXPECT_EQ(m.GetColumn(2), Vector4(0.0f, 5.0f, 1.0f, 0.0f));
    m.Set(4, 0, 9.0f);  // out of range: ignored
    EXPECT_EQ(m.Get(4, 0), 0.0f);
    // Without a range check (-1, 2) would compute index 7 and read row 3 of column 1.
    EXPECT_EQ(m.Get(-1, 2), 0.0f);
}

TEST(Matrix4x4Test, TrsAppliesScaleThenRotationThenTranslation) {
    const Vector3 position(4.0f, -1.0f, 2.5f);
    const Quaternion rotation = Quaternion::Euler(20.0f, 135.0f, -30.0f);
    const Vector3 scale(2.0f, 0.5f, 3.0f);
    const Matrix4x4 trs = Matrix4x4::TRS(position, rotation, scale);
    const Vector3 p(0.7f, -2.0f, 1.3f);
    ExpectNear(trs.MultiplyPoint3x4(p), rotation * Vector3::Scale(p, scale) + position);
    // MultiplyPoint also divides by w. For a TRS matrix w is 1, so it agrees with the 3x4 form.
    ExpectNear(trs.MultiplyPoint(p), rotation * Vector3::Scale(p, scale) + position);
    // Directions take no translation, hence no position on the right.
    ExpectNear(trs.MultiplyVector(p), rotation * Vector3::Scale(p, scale));
    ExpectNear(trs, Matrix4x4::Translate(position) * Matrix4x4::Rotate(rotation) * Matrix4x4::Scale(scale));
    const Vector4 homogeneous = trs * Vector4(p, 1.0f);
    ExpectNear(homogeneous.ToVector3(), trs.MultiplyPoint3x4(p));
    EXPECT_EQ(homogeneous.w, 1.0f);
}

TEST(Matrix4x4Test, InverseRoundTripsAndSingularGivesZero) {
    const Matrix4x4 trs =
        Matrix4x4::TRS({4.0f, -1.0f, 2.5f}, Quaternion::Euler(20.0f, 135.0f, -30.0f), {2.0f, 0.5f, 3.0f});
    const Matrix4x4 inverse = trs.Inverse();
    ExpectNear(trs * inverse, Matrix4x4::Identity());
    ExpectNear(inverse * trs, Matrix4x4::Identity());
    const Vector3 p(10.0f, 20.0f, -5.0f);
    ExpectNear(inverse.MultiplyPoint3x4(trs.MultiplyPoint3x4(p)), p, 1e-4f);
    // The product of the scales, 2 * 0.5 * 3, since a rotation contributes a factor of 1.
    EXPECT_NEAR(trs.Determinant(), 3.0f, 1e-5f);

    // A general (projective) matrix inverts too.
    const Matrix4x4 projection = Matrix4x4::Perspective(60.0f, 1.5f, 0.3f, 100.0f);
    ExpectNear(projection * projection.Inverse(), Matrix4x4::Identity(), 1e-4f);

    const Matrix4x4 flat = Matrix4x4::Scale({1.0f, 0.0f, 1.0f});
    EXPECT_EQ(flat.Determinant(), 0.0f);
    EXPECT_TRUE(flat.Inverse() == Matrix4x4::Zero());
    // A NaN determinant does not compare equal to 0, so a test for zero alone would let it through
    // and fill the inverse with NaN.
    Matrix4x4 broken = Matrix4x4::Identity();
    broken.Set(0, 0, Mathf::NOT_A_NUMBER);
    EXPECT_TRUE(broken.Inverse() == Matrix4x4::Zero());
}

TEST(Matrix4x4Test, ProjectionsMapTheirVolumeToClipSpace) {
    // The camera looks along -z, and near and far are positive distances. The z row holds -11/9
    // and -20/9 with w = -z: z = -1 gives -1 / 1 = -1, and z = -10 gives 10 / 10 = 1.
    const Matrix4x4 perspective = Matrix4x4::Perspective(90.0f, 2.0f, 1.0f, 10.0f);
    ExpectNear(perspective.MultiplyPoint({0.0f, 0.0f, -1.0f}), {0.0f, 0.0f, -1.0f});
    ExpectNear(perspective.MultiplyPoint({0.0f, 0.0f, -10.0f}), {0.0f, 0.0f, 1.0f});
    // 90 degrees vertically: the top of the near plane is at y = 1; aspect 2 makes it 2 wide each side.
    ExpectNear(perspective.MultiplyPoint({2.0f, 1.0f, -1.0f}), {1.0f, 1.0f, -1.0f});
    // A point on the eye plane has w = 0; the result stays finite.
    EXPECT_TRUE(Mathf::IsFinite(perspective.MultiplyPoint({1.0f, 1.0f, 0.0f}).x));

    const Matrix4x4 ortho = Matrix4x4::Ortho(-4.0f, 4.0f, -2.0f, 2.0f, 0.5f, 20.5f);
    ExpectNear(ortho.MultiplyPoint({4.0f, -2.0f, -0.5f}), {1.0f, -1.0f, -1.0f});
    ExpectNear(ortho.MultiplyPoint({-4.0f, 2.0f, -20.5f}), {-1.0f, 1.0f, 1.0f});

    // An aspect of 0, or left equal to right below, would divide by zero; the identity is returned
    // instead.
    EXPECT_TRUE(Matrix4x4::Perspective(60.0f, 0.0f, 1.0f, 10.0f) == Matrix4x4::Identity());
    EXPECT_TRUE(Matrix4x4::Ortho(1.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f) == Matrix4x4::Identity());
}

TEST(Matrix4x4Test, LookAtPlacesAnObjectFacingTheTarget) {
    // This places an object in the world and is not a view matrix, which would send the eye to the
    // origin. The local origin goes to the eye, and local +z turns towards the target, here
    // straight along -z.
    const Matrix4x4 look = Matrix4x4::LookAt({1.0f, 2.0f, 3.0f}, {1.0f, 2.0f, -7.0f});
    ExpectNear(look.MultiplyPoint3x4(Vector3::Zero()), {1.0f, 2.0f, 3.0f});
    ExpectNear(look.MultiplyVector(Vector3::Forward()), Vector3::Back());
    ExpectNear(look.MultiplyVector(Vector3::Up()), Vector3::Up());
}

}  // namespace
}  // namespace engine
