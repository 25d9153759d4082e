/*
 * Tests the three vector types, with most of the weight on Vector3: normalising, equality, angles,
 * and moving, turning and blending between vectors. Two helpers split the checks, since the
 * vectors' own equality accepts small differences: ExpectExact is for results that must equal a
 * given value, ExpectNear for those that carry rounding. Recurring themes are tiny or zero input,
 * which must give a defined result and not NaN, and movement that must land on its target
 * precisely.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {
namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Bit-for-bit the same components (approximate == would hide a near miss).
void ExpectExact(const Vector3& actual, const Vector3& expected) {
    // Float equality still takes -0 for 0, which matters below: negating Left leaves -0 in y and
    // z. A NaN component fails, even against NaN.
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
    EXPECT_EQ(actual.z, expected.z);
}

TEST(Vector3Test, NormalizedGivesZeroForTinyVectors) {
    EXPECT_EQ(Vector3::Zero().Normalized().SqrMagnitude(), 0.0f);
    // A length of 1e-6 already counts as zero, while the next line's, about 2.2e-4, is scaled up
    // to 1. Callers have to expect a zero vector from very short input.
    EXPECT_EQ(Vector3(1e-6f, 0.0f, 0.0f).Normalized().SqrMagnitude(), 0.0f);
    EXPECT_FLOAT_EQ(Vector3(1e-4f, 2e-4f, 0.0f).Normalized().Magnitude(), 1.0f);
    Vector3 v(0.0f, 3.0f, 4.0f);
    v.Normalize();
    ExpectNear(v, {0.0f, 0.6f, 0.8f});
    EXPECT_FLOAT_EQ(Vector3(0.0f, 3.0f, 4.0f).Magnitude(), 5.0f);
    EXPECT_FLOAT_EQ(Vector3(0.0f, 3.0f, 4.0f).SqrMagnitude(), 25.0f);
}

TEST(Vector3Test, EqualityIsApproximateBySquaredDistance) {
    // The two offsets bracket the limit: 5e-6 squared is 2.5e-11 and passes, 2e-5 squared is 4e-10
    // and does not.
    EXPECT_TRUE(Vector3(1.0f, 0.0f, 0.0f) == Vector3(1.0f + 5e-6f, 0.0f, 0.0f));
    EXPECT_FALSE(Vector3(1.0f, 0.0f, 0.0f) == Vector3(1.0f + 2e-5f, 0.0f, 0.0f));
    EXPECT_TRUE(Vector3(1.0f, 2.0f, 3.0f) != Vector3(1.0f, 2.0f, 3.1f));
    // Comparisons with NaN are false, so such a vector is not equal even to one with the same
    // contents.
    EXPECT_FALSE(Vector3(Mathf::NOT_A_NUMBER, 0.0f, 0.0f) == Vector3(Mathf::NOT_A_NUMBER, 0.0f, 0.0f));
}

TEST(Vector3Test, BasicAlgebraAndAxes) {
    // Fixes the handedness: right cross up is +z, which is forward. Swapping the operands would
    // flip the sign.
    ExpectExact(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
    ExpectExact(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
    EXPECT_EQ(Vector3::Dot({1.0f, 2.0f, 3.0f}, {4.0f, -5.0f, 6.0f}), 12.0f);
    ExpectExact(Vector3(1.0f, 2.0f, 3.0f) * 2.0f - Vector3(1.0f, 1.0f, 1.0f) / 2.0f, {1.5f, 3.5f, 5.5f});
    ExpectExact(-Vector3::Left(), Vector3::Right());
    ExpectExact(2.0f * Vector3::Back(), {0.0f, 0.0f, -2.0f});
    ExpectExact(Vector3::Scale({1.0f, 2.0f, 3.0f}, {2.0f, 3.0f, 4.0f}), {2.0f, 6.0f, 12.0f});
    ExpectExact(Vector3::Min({1.0f, 5.0f, -1.0f}, {2.0f, 3.0f, -2.0f}), {1.0f, 3.0f, -2.0f});
    ExpectExact(Vector3::Max({1.0f, 5.0f, -1.0f}, {2.0f, 3.0f, -2.0f}), {2.0f, 5.0f, -1.0f});
    EXPECT_FLOAT_EQ(Vector3::Distance({1.0f, 1.0f, 1.0f}, {1.0f, 4.0f, 5.0f}), 5.0f);

    Vector3 v(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(v[0], 1.0f);
    EXPECT_EQ(v[2], 3.0f);
    v[1] = 7.0f;
    EXPECT_EQ(v.y, 7.0f);
    // Read through a const reference to reach the const operator[], which gives 0 for an index out
    // of range.
    const Vector3& cv = v;
    EXPECT_EQ(cv[3], 0.0f);
    v[-1] = 99.0f;  // out of range: ignored
    // The write to index -1 must not have reached a component, so only the 7 shows.
    ExpectExact(v, {1.0f, 7.0f, 3.0f});

    ExpectExact(Vector3(Vector2(1.0f, 2.0f), 3.0f), {1.0f, 2.0f, 3.0f});
    EXPECT_EQ(Vector3(4.0f, 5.0f, 6.0f).ToVector2(), Vector2(4.0f, 5.0f));
    EXPECT_EQ(Vector4(Vector3(1.0f, 2.0f, 3.0f), 1.0f).w, 1.0f);
    ExpectExact(Vector4(1.0f, 2.0f, 3.0f, 4.0f).ToVector3(), {1.0f, 2.0f, 3.0f});
}

// Degrees is the unsigned angle, so swapping from and to changes nothing.
struct AngleCase {
    Vector3 from;
    Vector3 to;
    float degrees;
};

TEST(Vector3Test, AngleIsUnsignedAndZeroForTinyProducts) {
    // The limit is on the product of the lengths, not on either alone. The last row has 1e-17 * 10
    // = 1e-16 and gives 0, although one of its vectors is long.
    const AngleCase cases[] = {
        {Vector3::Forward(), Vector3::Right(), 90.0f},
        {Vector3::Forward(), Vector3::Back(), 180.0f},
        {Vector3::Forward(), Vector3::Forward() * 3.0f, 0.0f},
        {{1.0f, 0.0f, 1.0f}, Vector3::Forward(), 45.0f},
        {{1.0f, 0.0f, 1.0f}, Vector3::Right(), 45.0f},
        {{-1.0f, 0.0f, -1.0f}, Vector3::Back(), 45.0f},
        {Vector3::Zero(), Vector3::Right(), 0.0f},
        // |a||b| = 1e-16 < 1e-15: no angle.
        {{1e-8f, 0.0f, 0.0f}, {0.0f, 1e-8f, 0.0f}, 0.0f},
        // |a||b| = 1e-14: a real right angle despite the tiny lengths.
        {{1e-7f, 0.0f, 0.0f}, {0.0f, 1e-7f, 0.0f}, 90.0f},
        {{1e-17f, 0.0f, 0.0f}, {0.0f, 10.0f, 0.0f}, 0.0f},
    };
    for (const AngleCase& c : cases) {
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.degrees, 1e-3f)
            << "(" << c.from.x << "," << c.from.y << "," << c.from.z << ") to (" << c.to.x << "," << c.to.y << ","
            << c.to.z << ")";
    }
    // The sign follows the axis: about up, turning from forward to right is positive, which
    // matches a positive yaw.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3::Left(), Vector3::Up()), -90.0f, 1e-4f);
}

TEST(Vector3Test, SlerpReturnsTheEndsExactly) {
    // The pairs include opposite vectors, equal ones and a zero one, where the sine of the angle
    // between them is 0 or there is no angle. A formula that divides by that sine cannot serve for
    // them.
    const Vector3 ends[][2] = {
        {{0.3f, -0.7f, 0.1f}, {0.0f, -1.0f, 0.0f}},  {{0.0f, -1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
        {{1.0f, 2.0f, 3.0f}, {-1.0f, -2.0f, -3.0f}}, {{0.1f, 0.2f, 0.3f}, {0.1f, 0.2f, 0.3f}},
        {Vector3::Zero(), {5.0f, 0.0f, 0.0f}},
    };
    for (const auto& e : ends) {
        // The clamped form returns the start for t at or below 0 and the end for t at or above 1,
        // component by component. Computing the ends through sines and cosines would leave
        // rounding errors.
        for (float t : {-1.0f, 0.0f}) ExpectExact(Vector3::Slerp(e[0], e[1], t), e[0]);
        for (float t : {1.0f, 2.0f}) ExpectExact(Vector3::Slerp(e[0], e[1], t), e[1]);
        ExpectExact(Vector3::SlerpUnclamped(e[0], e[1], 0.0f), e[0]);
        ExpectExact(Vector3::SlerpUnclamped(e[0], e[1], 1.0f), e[1]);
    }
}

TEST(Vector3Test, SlerpTurnsDirectionAndBlendsLengthSeparately) {
    // Direction halfway round the arc, length halfway between 2 and 4.
    const float h = std::sqrt(0.5f);
    ExpectNear(Vector3::Slerp(Vector3::Right() * 2.0f, Vector3::Forward() * 4.0f, 0.5f), {3.0f * h, 0.0f, 3.0f * h});
    // A linear blend would pass through the origin here; slerp keeps the length.
    const Vector3 mid = Vector3::Slerp(Vector3::Right(), Vector3::Left(), 0.5f);
    EXPECT_NEAR(mid.Magnitude(), 1.0f, 1e-5f);
    // Between opposite vectors many arcs are equally short, so the test asks only for some
    // perpendicular and not a particular one.
    EXPECT_NEAR(Vector3::Dot(mid, Vector3::Right()), 0.0f, 1e-5f);
    // From zero: the other end's direction with the blended length.
    ExpectNear(Vector3::Slerp(Vector3::Zero(), Vector3::Up() * 4.0f, 0.25f), {0.0f, 1.0f, 0.0f});
    // Neither end has a direction to borrow, so zero is the only answer left.
    ExpectNear(Vector3::Slerp(Vector3::Zero(), Vector3::Zero(), 0.5f), Vector3::Zero());
    // 20 % steps converge on the target without leaving the arc.
    Vector3 p(0.0f, 0.0f, 2.0f);
    // Each step leaves 80 % of the remaining way, so 60 steps leave 0.8^60, about 1.5e-6 of it,
    // well inside the tolerance.
    for (int i = 0; i < 60; ++i) p = Vector3::Slerp(p, {2.0f, 0.0f, 0.0f}, 0.2f);
    ExpectNear(p, {2.0f, 0.0f, 0.0f}, 1e-4f);
    // Twice the quarter turn from right to forward is a half turn, which ends at left.
    ExpectNear(Vector3::SlerpUnclamped(Vector3::Right(), Vector3::Forward(), 2.0f), Vector3::Left());
}

TEST(Vector3Test, MoveAndRotateTowardsReachTheTargetExactly) {
    // The distance is 5 and the step 1, so a fifth of the way is covered.
    ExpectExact(Vector3::MoveTowards({0.0f, 0.0f, 0.0f}, {3.0f, 4.0f, 0.0f}, 1.0f), {0.6f, 0.8f, 0.0f});
    // The 0.05 left is shorter than the step of 0.1, so the target itself is returned, not a sum
    // that may round differently.
    ExpectExact(Vector3::MoveTowards({0.1f, 0.2f, 0.3f}, {0.1f, 0.2f, 0.35f}, 0.1f), {0.1f, 0.2f, 0.35f});
    // Distance and step are both 0 here; dividing by the distance would give NaN.
    ExpectExact(Vector3::MoveTowards({1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}, 0.0f), {1.0f, 1.0f, 1.0f});

    const float quarter = Mathf::PI / 4.0f;
    // The angle limit is in radians and the last argument limits the change in length separately.
    // The direction turns 45 of 90 degrees while the length goes from 1 towards 3 by 1, to 2.
    const Vector3 turned = Vector3::RotateTowards(Vector3::Forward(), Vector3::Right() * 3.0f, quarter, 1.0f);
    EXPECT_NEAR(Vector3::Angle(turned, Vector3::Forward()), 45.0f, 1e-3f);
    EXPECT_NEAR(turned.Magnitude(), 2.0f, 1e-5f);
    ExpectExact(Vector3::RotateTowards(Vector3::Forward(), Vector3::Right() * 3.0f, 10.0f, 10.0f),
                Vector3::Right() * 3.0f);
    // Opposite vectors still turn (about some perpendicular) rather than stall.
    const Vector3 away = Vector3::RotateTowards(Vector3::Forward(), Vector3::Back(), quarter, 0.0f);
    EXPECT_NEAR(Vector3::Angle(away, Vector3::Forward()), 45.0f, 1e-3f);
    // A negative angle turns away, but never beyond opposite.
    const Vector3 back = Vector3::RotateTowards(Vector3::Right(), Vector3::Forward(), -10.0f, 0.0f);
    ExpectNear(back, Vector3::Back());
}

TEST(Vector3Test, ProjectionReflectionAndClamp) {
    // The normal has length 2, so the result must be divided by its squared length: 8 / 4 * 2 = 4.
    // Projecting on a zero vector, as below, gives zero and not 0 / 0.
    ExpectExact(Vector3::Project({3.0f, 4.0f, 5.0f}, {0.0f, 2.0f, 0.0f}), {0.0f, 4.0f, 0.0f});
    ExpectExact(Vector3::Project({3.0f, 4.0f, 5.0f}, Vector3::Zero()), Vector3::Zero());
    ExpectExact(Vector3::ProjectOnPlane({3.0f, 4.0f, 5.0f}, Vector3::Up()), {3.0f, 0.0f, 5.0f});
    // v - 2 * dot(v, n) * n, with a dot product of -1, adds 2 to y.
    ExpectExact(Vector3::Reflect({1.0f, -1.0f, 0.0f}, Vector3::Up()), {1.0f, 1.0f, 0.0f});
    ExpectNear(Vector3::ClampMagnitude({0.0f, 3.0f, 4.0f}, 1.0f), {0.0f, 0.6f, 0.8f});
    // A vector within the limit is returned untouched, with no rescaling that could change its
    // last digits.
    ExpectExact(Vector3::ClampMagnitude({0.0f, 3.0f, 4.0f}, 10.0f), {0.0f, 3.0f, 4.0f});
    ExpectExact(Vector3::Lerp({0.0f, 0.0f, 0.0f}, {2.0f, 4.0f, 6.0f}, 1.5f), {2.0f, 4.0f, 6.0f});
    ExpectExact(Vector3::LerpUnclamped({0.0f, 0.0f, 0.0f}, {2.0f, 4.0f, 6.0f}, 1.5f), {3.0f, 6.0f, 9.0f});
}

TEST(Vector2Test, AnglesAndHelpers) {
    EXPECT_NEAR(Vector2::Angle(Vector2::Right(), Vector2::Up()), 90.0f, 1e-4f);
    // The product of the lengths, 1e-16, is too small for an angle, as in the Vector3 table.
    EXPECT_EQ(Vector2::Angle({1e-8f, 0.0f}, {0.0f, 1e-8f}), 0.0f);
    // Counterclockwise is positive: from right to up is +90, to down -90. Perpendicular below
    // turns the same way.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::Right(), Vector2::Up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::Right(), Vector2::Down()), -90.0f, 1e-4f);
    EXPECT_EQ(Vector2(1e-6f, 0.0f).Normalized(), Vector2::Zero());
    EXPECT_FLOAT_EQ(Vector2(3.0f, 4.0f).Normalized().Magnitude(), 1.0f);
    EXPECT_EQ(Vector2::Scale({2.0f, 3.0f}, {4.0f, 5.0f}), Vector2(8.0f, 15.0f));
    // The step of 1 exceeds the 0.5 left and stops at the target.
    EXPECT_EQ(Vector2::MoveTowards({0.0f, 0.0f}, {0.0f, 0.5f}, 1.0f), Vector2(0.0f, 0.5f));
    EXPECT_EQ(Vector2::Perpendicular(Vector2::Right()), Vector2::Up());
    EXPECT_EQ(Vector2::Lerp(Vector2::Zero(), Vector2::One(), -3.0f), Vector2::Zero());
    EXPECT_TRUE(Vector2(1.0f, 1.0f) != Vector2(1.0f, 1.001f));
}

TEST(Vector4Test, ArithmeticAndNormalize) {
    const Vector4 v(1.0f, 2.0f, 2.0f, 4.0f);
    // 1 + 4 + 4 + 16 = 25, so w counts in the length like the other three.
    EXPECT_FLOAT_EQ(v.Magnitude(), 5.0f);
    EXPECT_FLOAT_EQ(Vector4::Dot(v, Vector4::One()), 9.0f);
    EXPECT_EQ(v.Normalized(), Vector4(0.2f, 0.4f, 0.4f, 0.8f));
    EXPECT_EQ(Vector4(0.0f, 0.0f, 0.0f, 1e-6f).Normalized(), Vector4::Zero());
    EXPECT_EQ(Vector4::Lerp(Vector4::Zero(), v, 0.5f), v * 0.5f);
    EXPECT_EQ(v[3], 4.0f);
    // An index past w reads as 0.
    EXPECT_EQ(v[4], 0.0f);
}

}  // namespace
}  // namespace engine
