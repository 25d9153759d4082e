/*
 * Tests Quaternion mainly through what a rotation does to vectors, because q and -q are different
 * numbers for the same rotation. The Euler tests fix the order of the three turns and the range of
 * the angles read back; the later ones cover look rotations, algebra, axis and angle, and
 * blending. Exact comparisons appear where a result must be a particular value, such as the target
 * of a finished RotateTowards. Euler angles are in degrees throughout.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "engine/math/Quaternion.h"

namespace engine {
namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Same rotation: the same images of two axes.
void ExpectSameRotation(const Quaternion& a, const Quaternion& b, float tolerance = 1e-5f) {
    // Two axes that are not parallel fix a rotation completely, while one would leave the turn
    // about itself unseen. Comparing components instead would reject q against -q.
    ExpectNear(a * Vector3::Forward(), b * Vector3::Forward(), tolerance);
    ExpectNear(a * Vector3::Up(), b * Vector3::Up(), tolerance);
}

// The single-axis rows set the signs: +90 about y takes forward to right, +90 about x takes
// forward down, +90 about z takes right to up. The rows with two angles are chosen so that a
// swapped order gives a different axis.
TEST(QuaternionTest, EulerComposesZThenXThenY) {
    struct Case {
        Vector3 euler;
        Vector3 input;
        Vector3 expected;
    };
    const Case cases[] = {
        {{0.0f, 90.0f, 0.0f}, Vector3::Forward(), Vector3::Right()},
        {{90.0f, 0.0f, 0.0f}, Vector3::Forward(), Vector3::Down()},
        {{0.0f, 0.0f, 90.0f}, Vector3::Right(), Vector3::Up()},
        // x before y: pitch down first, then the yaw leaves "down" alone (y first would give right).
        {{90.0f, 90.0f, 0.0f}, Vector3::Forward(), Vector3::Down()},
        // z before y: up rolls to left, then yaws to forward (y first would leave left).
        {{0.0f, 90.0f, 90.0f}, Vector3::Up(), Vector3::Forward()},
        // z before x: right rolls to up, then pitches to forward.
        {{90.0f, 0.0f, 90.0f}, Vector3::Right(), Vector3::Forward()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Euler(" << c.euler.x << "," << c.euler.y << "," << c.euler.z << ")");
        ExpectNear(Quaternion::Euler(c.euler) * c.input, c.expected);
    }
    // In a product the right factor acts first, so z, then x, then y is written as y * x * z.
    // Three unrelated angles catch mix-ups that right angles can hide.
    const Quaternion composed = Quaternion::AngleAxis(-70.0f, Vector3::Up()) *
                                Quaternion::AngleAxis(25.0f, Vector3::Right()) *
                                Quaternion::AngleAxis(130.0f, Vector3::Forward());
    ExpectSameRotation(Quaternion::Euler(25.0f, -70.0f, 130.0f), composed);
}

TEST(QuaternionTest, EulerAnglesRoundTripIntoZeroTo360) {
    struct Case {
        Vector3 input;
        Vector3 expected;
    };
    // The angles come back wrapped: -10 reads as 350 and 450 as 90.
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        {{10.0f, 20.0f, 30.0f}, {10.0f, 20.0f, 30.0f}},
        {{0.0f, 90.0f, 0.0f}, {0.0f, 90.0f, 0.0f}},
        {{-10.0f, -90.0f, 0.0f}, {350.0f, 270.0f, 0.0f}},
        {{45.0f, 200.0f, 300.0f}, {45.0f, 200.0f, 300.0f}},
        {{0.0f, 0.0f, -45.0f}, {0.0f, 0.0f, 315.0f}},
        {{0.0f, 450.0f, 0.0f}, {0.0f, 90.0f, 0.0f}},
        {{80.0f, 10.0f, 5.0f}, {80.0f, 10.0f, 5.0f}},
        // Straight down or up: z folds into y.
        {{90.0f, 30.0f, 0.0f}, {90.0f, 30.0f, 0.0f}},
        {{270.0f, 0.0f, 0.0f}, {270.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Euler(" << c.input.x << "," << c.input.y << "," << c.input.z << ")");
        const Vector3 e = Quaternion::Euler(c.input).EulerAngles();
        ExpectNear(e, c.expected, 2e-3f);
    }
    // Any rotation, also at the poles, comes back as the same rotation with every angle in [0, 360).
    for (const Vector3 input :
         {Vector3(90.0f, 30.0f, 20.0f), Vector3(-90.0f, 10.0f, 50.0f), Vector3(123.0f, -45.0f, 710.0f),
          Vector3(0.0f, -0.00001f, 0.0f), Vector3(-1e-6f, -1e-6f, -1e-6f)}) {
        // These inputs need not come back as the same three numbers. An x of 123, for instance,
        // lies past the pole and has another triple for the same rotation, so the range and the
        // rotation are checked, not the angles.
        const Quaternion q = Quaternion::Euler(input);
        const Vector3 e = q.EulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            // The tiny negative inputs aim at this bound. Floats just below 360 are about 3e-5
            // apart, so -0.00001 + 360 rounds to 360 itself, and wrapping by adding 360 is not
            // enough.
            EXPECT_LT(e[i], 360.0f);
        }
        ExpectSameRotation(Quaternion::Euler(e), q, 1e-4f);
    }
    EXPECT_EQ(Quaternion::Identity().EulerAngles().y, 0.0f);
    // Equality treats -0 and 0 as the same, so the sign bit is looked at directly.
    EXPECT_FALSE(std::signbit(Quaternion::LookRotation(Vector3::Back()).EulerAngles().x));
}

TEST(QuaternionTest, LookRotationOfGridDirectionsAndVertical) {
    // The euler and up columns check two things separately: where the rotation takes +y, and which
    // angles are read back from it. Looking up has an x of 270 because a positive x pitches down.
    struct Case {
        Vector3 forward;
        Vector3 euler;
        Vector3 up;
    };
    const Case cases[] = {
        {Vector3::Forward(), {0.0f, 0.0f, 0.0f}, Vector3::Up()},
        {Vector3::Right(), {0.0f, 90.0f, 0.0f}, Vector3::Up()},
        {Vector3::Back(), {0.0f, 180.0f, 0.0f}, Vector3::Up()},
        {Vector3::Left(), {0.0f, 270.0f, 0.0f}, Vector3::Up()},
        // Forward parallel to up: the shortest turn of +z, so up tips over to back / forward.
        {Vector3::Up(), {270.0f, 0.0f, 0.0f}, Vector3::Back()},
        {Vector3::Down(), {90.0f, 0.0f, 0.0f}, Vector3::Forward()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "forward (" << c.forward.x << "," << c.forward.y << "," << c.forward.z
                                        << ")");
        // No up is passed, so the default one is used, which for the two vertical rows is parallel
        // to forward and gives no side direction.
        const Quaternion q = Quaternion::LookRotation(c.forward);
        ExpectNear(q * Vector3::Forward(), c.forward);
        ExpectNear(q * Vector3::Up(), c.up);
        ExpectNear(q.EulerAngles(), c.euler, 1e-3f);
    }
    // A zero vector has no direction to look in; the result is the identity and not NaN.
    const Quaternion identity = Quaternion::LookRotation(Vector3::Zero());
    EXPECT_EQ(identity.w, 1.0f);
    EXPECT_EQ(identity.x, 0.0f);
    // A custom up is honoured as far as it is perpendicular to forward.
    const Quaternion rolled = Quaternion::LookRotation(Vector3::Forward(), {1.0f, 1.0f, 0.3f});
    ExpectNear(rolled * Vector3::Forward(), Vector3::Forward());
    // Of (1, 1, 0.3) the part along forward, 0.3 in z, is dropped, which leaves (1, 1, 0) scaled
    // to length 1.
    ExpectNear(rolled * Vector3::Up(), Vector3(1.0f, 1.0f, 0.0f).Normalized());
    // The look rotation is unit length even for long, skewed input.
    const Quaternion skew = Quaternion::LookRotation({3.0f, -2.0f, 7.0f}, {0.2f, 1.0f, 0.1f});
    // Dot of a quaternion with itself is its squared length.
    EXPECT_NEAR(Quaternion::Dot(skew, skew), 1.0f, 1e-6f);
}

TEST(QuaternionTest, RotatingAVectorDoesNotNormaliseTheQuaternion) {
    // The all-zero quaternion leaves vectors unchanged.
    const Vector3 v(1.0f, -2.0f, 3.0f);
    // Multiplying out q * v * conjugate(q) literally would give a zero vector here. A form that
    // starts from v and adds terms holding the components of q gives back v exactly.
    const Vector3 r = Quaternion(0.0f, 0.0f, 0.0f, 0.0f) * v;
    EXPECT_EQ(r.x, v.x);
    EXPECT_EQ(r.y, v.y);
    EXPECT_EQ(r.z, v.z);
    ExpectNear(Quaternion::Identity() * v, v);
}

TEST(QuaternionTest, AlgebraInverseAndEquality) {
    const Quaternion q = Quaternion::Euler(30.0f, 60.0f, -20.0f);
    ExpectSameRotation(q * Quaternion::Inverse(q), Quaternion::Identity());
    const Vector3 v(0.3f, 2.0f, -1.0f);
    ExpectNear(Quaternion::Inverse(q) * (q * v), v);
    // Rotating by a product equals rotating by the right factor and then by the left one.
    ExpectNear((q * Quaternion::Euler(0.0f, 90.0f, 0.0f)) * v, q * (Quaternion::Euler(0.0f, 90.0f, 0.0f) * v));

    // Negating the four components leaves the rotation as it was, so equality has to accept both
    // signs.
    EXPECT_TRUE(q == Quaternion(-q.x, -q.y, -q.z, -q.w));
    EXPECT_TRUE(q == Quaternion::Euler(30.0f, 60.0f, -20.0f));
    // Half a degree apart, the two have a dot product of cos(0.25 degrees), about 1 - 9.5e-6. The
    // tolerance of the equality must be tighter than that.
    EXPECT_TRUE(q != Quaternion::Euler(30.0f, 60.5f, -20.0f));
    EXPECT_FALSE(Quaternion(0.0f, 0.0f, 0.0f, 0.0f) == Quaternion::Identity());

    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0.0f, 90.0f, 0.0f)), 90.0f, 1e-3f);
    // An exact 0: a dot product that rounds to just under 1 would otherwise come out of the arc
    // cosine as a small angle.
    EXPECT_EQ(Quaternion::Angle(q, q), 0.0f);
    const Quaternion n = Quaternion(0.0f, 0.0f, 0.0f, 2.0f).Normalized();
    EXPECT_EQ(n.w, 1.0f);
    // There is no direction to scale, so the all-zero quaternion becomes the identity.
    EXPECT_EQ(Quaternion(0.0f, 0.0f, 0.0f, 0.0f).Normalized().w, 1.0f);
}

TEST(QuaternionTest, AngleAxisAndFromToRotation) {
    float angle = 0.0f;
    Vector3 axis;
    // The axis has length 2 on purpose: it is normalised on the way in, and the unit axis comes
    // back.
    Quaternion::AngleAxis(120.0f, {0.0f, 2.0f, 0.0f}).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 120.0f, 1e-3f);
    ExpectNear(axis, Vector3::Up());
    Quaternion::Identity().ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0.0f);
    // A rotation by 0 has no axis of its own; right is the fixed answer, so callers still get a
    // unit vector.
    ExpectNear(axis, Vector3::Right());
    // A zero axis gives the identity whatever the angle.
    EXPECT_EQ(Quaternion::AngleAxis(45.0f, Vector3::Zero()).w, 1.0f);

    const Vector3 from(1.0f, 2.0f, 0.5f);
    const Vector3 to(-3.0f, 0.2f, 1.0f);
    // The two vectors differ in length, about 2.3 and 3.2. Only the directions are matched, so
    // both sides are normalised first.
    ExpectNear(Quaternion::FromToRotation(from, to) * from.Normalized(), to.Normalized());
    // Opposite vectors have a zero cross product, so the axis has to be picked some other way. The
    // test fixes only where forward ends up.
    ExpectNear(Quaternion::FromToRotation(Vector3::Forward(), Vector3::Back()) * Vector3::Forward(), Vector3::Back());
    ExpectSameRotation(Quaternion::FromToRotation(Vector3::Up(), Vector3::Up()), Quaternion::Identity());
    ExpectSameRotation(Quaternion::FromToRotation(Vector3::Zero(), Vector3::Up()), Quaternion::Identity());
}

TEST(QuaternionTest, SlerpLerpAndRotateTowards) {
    const Quaternion a = Quaternion::Identity();
    const Quaternion b = Quaternion::Euler(0.0f, 90.0f, 0.0f);
    ExpectSameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0.0f, 45.0f, 0.0f));
    // At t = 0.5 a normalised straight blend falls on the middle of the arc by symmetry, so it may
    // be held to the same result as Slerp.
    ExpectSameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::Euler(0.0f, 45.0f, 0.0f));
    ExpectSameRotation(Quaternion::Slerp(a, b, 7.0f), b);
    // Twice the way to 90 degrees carries on to 180, while the clamped call above stops at b for t
    // = 7.
    ExpectSameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0.0f, 180.0f, 0.0f), 1e-4f);
    // The shorter arc even when b is given with the opposite sign.
    const Quaternion negated(-b.x, -b.y, -b.z, -b.w);
    ExpectSameRotation(Quaternion::Slerp(a, negated, 0.5f), Quaternion::Euler(0.0f, 45.0f, 0.0f));
    // Nearly equal rotations blend smoothly.
    ExpectSameRotation(Quaternion::Slerp(a, Quaternion::Euler(0.0f, 0.01f, 0.0f), 0.5f),
                       Quaternion::Euler(0.0f, 0.005f, 0.0f));

    const Quaternion step = Quaternion::RotateTowards(a, b, 30.0f);
    EXPECT_NEAR(Quaternion::Angle(a, step), 30.0f, 1e-2f);
    // The 90 degrees left are fewer than the 300 allowed, so b itself comes back, compared without
    // tolerance. A blend at t = 1 could miss it by a rounding error.
    const Quaternion done = Quaternion::RotateTowards(a, b, 300.0f);
    EXPECT_EQ(done.y, b.y);
    EXPECT_EQ(done.w, b.w);
}

}  // namespace
}  // namespace engine
