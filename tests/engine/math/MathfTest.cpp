/*
 * Pins down the scalar helpers of Mathf: constants, rounding, integer conversion, trigonometry,
 * interpolation, angles, damping and noise. Many expectations record single-precision results that
 * differ from the exact mathematical ones, so swapping a helper for a standard function that looks
 * equivalent can break them. The tests are independent and hold no shared state; the one value
 * carried from call to call is the velocity that SmoothDamp takes by reference.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

TEST(MathfTest, ConstantsAreTheSinglePrecisionValues) {
    EXPECT_EQ(Mathf::DEG_TO_RAD, 0.017453292f);
    EXPECT_EQ(Mathf::RAD_TO_DEG, 57.29578f);
    // The smallest positive float, a subnormal, and not the gap next to 1 that FLT_EPSILON gives.
    // Half of it rounds to 0, and the comparison with 0 fails in a build that flushes subnormals.
    EXPECT_EQ(Mathf::EPSILON, 1.401298e-45f);
    EXPECT_GT(Mathf::EPSILON, 0.0f);
    EXPECT_EQ(Mathf::EPSILON / 2.0f, 0.0f);
    EXPECT_TRUE(Mathf::IsNaN(Mathf::NOT_A_NUMBER));
    EXPECT_TRUE(Mathf::IsInfinity(Mathf::POSITIVE_INFINITY));
    EXPECT_TRUE(Mathf::IsInfinity(Mathf::NEGATIVE_INFINITY));
    EXPECT_LT(Mathf::NEGATIVE_INFINITY, 0.0f);
    EXPECT_FALSE(Mathf::IsInfinity(3.0f));
}

struct RoundCase {
    float value;
    float expected;
};

TEST(MathfTest, RoundsHalvesToEvenAndFollowsTheSinglePrecisionSteps) {
    const RoundCase cases[] = {
        {0.0f, 0.0f},
        {0.5f, 0.0f},
        {1.5f, 2.0f},
        {2.5f, 2.0f},
        {3.5f, 4.0f},
        {-0.5f, 0.0f},
        {-1.5f, -2.0f},
        {-2.5f, -2.0f},
        {-3.5f, -4.0f},
        {0.51f, 1.0f},
        {0.49f, 0.0f},
        {2.4999998f, 2.0f},
        {-2.6f, -3.0f},
        {-0.49f, 0.0f},
        {7.3f, 7.0f},
        {-7.7f, -8.0f},
        // The largest float below 0.5: the float sum v + 0.5 rounds up to 1.
        {0.49999997f, 1.0f},
        {-0.49999997f, -1.0f},
        // Odd whole numbers in [2^23, 2^24): v + 0.5 is a tie in float and goes to the even neighbour.
        {8388609.0f, 8388610.0f},
        {-8388609.0f, -8388610.0f},
        {8388610.0f, 8388610.0f},
        {16777216.0f, 16777216.0f},
        {1e30f, 1e30f},
    };
    for (const RoundCase& c : cases) {
        EXPECT_EQ(Mathf::Round(c.value), c.expected) << "Round(" << c.value << ")";
        // Casting 1e30 to int would be undefined behaviour, so that row checks Round alone. The
        // limit of 2e9 lies just under the largest int, 2147483647.
        if (std::fabs(c.expected) < 2e9f) {
            EXPECT_EQ(Mathf::RoundToInt(c.value), static_cast<int>(c.expected)) << "RoundToInt(" << c.value << ")";
        }
    }
    EXPECT_TRUE(Mathf::IsNaN(Mathf::Round(Mathf::NOT_A_NUMBER)));
    EXPECT_EQ(Mathf::Round(Mathf::POSITIVE_INFINITY), Mathf::POSITIVE_INFINITY);
}

// A plain cast of NaN or of an out-of-range float to int is undefined in C++. The helpers give 0
// for NaN and the nearest int limit for values too large or too small.
TEST(MathfTest, IntConversionsAreDefinedForNaNAndOutOfRange) {
    EXPECT_EQ(Mathf::RoundToInt(Mathf::NOT_A_NUMBER), 0);
    EXPECT_EQ(Mathf::FloorToInt(Mathf::NOT_A_NUMBER), 0);
    EXPECT_EQ(Mathf::RoundToInt(1e30f), 2147483647);
    EXPECT_EQ(Mathf::CeilToInt(Mathf::POSITIVE_INFINITY), 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so the lowest int has no
    // direct literal.
    EXPECT_EQ(Mathf::FloorToInt(-1e30f), -2147483647 - 1);
    // Floor goes down, not towards zero: a truncating cast would give 0 here.
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::CeilToInt(1.0001f), 2);
}

// 90 degrees in float radians lies slightly above pi/2, so the cosine is about -4.4e-8 rather than
// 0. EXPECT_FLOAT_EQ allows four units in the last place, which near zero is far too little to let
// a cleaned-up 0 pass.
TEST(MathfTest, TrigonometryKeepsTheSinglePrecisionNoise) {
    struct TrigCase {
        float degrees;
        float sin;
        float cos;
    };
    const TrigCase cases[] = {
        {0.0f, 0.0f, 1.0f},
        {90.0f, 1.0f, -4.37113883e-08f},
        {180.0f, -8.74227766e-08f, -1.0f},
        {270.0f, -1.0f, 1.19248806e-08f},
    };
    for (const TrigCase& c : cases) {
        const float radians = c.degrees * Mathf::DEG_TO_RAD;
        EXPECT_FLOAT_EQ(Mathf::Sin(radians), c.sin) << c.degrees;
        EXPECT_FLOAT_EQ(Mathf::Cos(radians), c.cos) << c.degrees;
    }
    // Sign tests see the noise, not a clean zero.
    EXPECT_EQ(Mathf::Sign(Mathf::Cos(90.0f * Mathf::DEG_TO_RAD)), -1.0f);
    EXPECT_EQ(Mathf::Sign(Mathf::Cos(270.0f * Mathf::DEG_TO_RAD)), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::Atan2(1.0f, 1.0f) * Mathf::RAD_TO_DEG, 45.0f);
    EXPECT_FLOAT_EQ(Mathf::Atan2(-1.0f, 0.0f) * Mathf::RAD_TO_DEG, -90.0f);
}

TEST(MathfTest, SignClampAndLerpEdgeCases) {
    // Zero counts as positive, with either sign bit, so Sign never returns 0 for it.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-1e-30f), -1.0f);
    EXPECT_EQ(Mathf::Sign(5.0f), 1.0f);

    EXPECT_EQ(Mathf::Clamp01(-0.1f), 0.0f);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    // NaN comes out again rather than turning into one of the bounds.
    EXPECT_TRUE(Mathf::IsNaN(Mathf::Clamp01(Mathf::NOT_A_NUMBER)));
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp(-2.0f, -1.0f, 1.0f), -1.0f);

    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, -1.0f), 2.0f);
    // 2 + (4 - 2) * 1.5 = 5, whereas Lerp above limits t to 1 and stops at 4.
    EXPECT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 9.0f), 1.0f);
    // Equal ends would mean 0 / 0; the answer is 0 instead of NaN.
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 2.0f, 2.0f), 0.0f);

    EXPECT_EQ(Mathf::MoveTowards(0.0f, 1.0f, 0.25f), 0.25f);
    // Only 0.1 is left and the step is 0.25, so the result is the target and not 1.15.
    EXPECT_EQ(Mathf::MoveTowards(0.9f, 1.0f, 0.25f), 1.0f);
    EXPECT_EQ(Mathf::MoveTowards(1.0f, -1.0f, 0.5f), 0.5f);
}

TEST(MathfTest, ApproximatelyScalesWithMagnitude) {
    struct Case {
        float a;
        float b;
        bool equal;
    };
    // The pairs around 1e6 bracket the relative tolerance: a gap of 0.5 (5e-7 of the value) passes
    // and one of 2 (2e-6) does not. Against 0 the relative part vanishes, leaving a tiny absolute
    // one that admits EPSILON but not 1e-40.
    const Case cases[] = {
        {1.0f, 1.0f + 1e-7f, true},   {1.0f, 1.00001f, false}, {1e6f, 1e6f + 0.5f, true}, {1e6f, 1e6f + 2.0f, false},
        {0.0f, Mathf::EPSILON, true}, {0.0f, 1e-40f, false},   {-3.0f, -3.0f, true},      {0.0f, -0.0f, true},
    };
    for (const Case& c : cases) EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.equal) << c.a << " vs " << c.b;
}

TEST(MathfTest, AngleHelpersWrapAtTheShortWay) {
    EXPECT_FLOAT_EQ(Mathf::Repeat(7.5f, 3.0f), 1.5f);
    // Always lands in the range from 0 up to the length, unlike std::fmod, which would keep the
    // sign and give -1.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 3.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(0.25f, 1.0f), 0.25f);
    // Past the length the value runs back: 2 - 1.25 = 0.75. The whole pattern repeats after twice
    // the length, so 2.25 reads like 0.25.
    EXPECT_FLOAT_EQ(Mathf::PingPong(1.25f, 1.0f), 0.75f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(2.25f, 1.0f), 0.25f);

    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
    // 540 wraps to 180, and a half turn is reported as +180, not -180.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0.0f, 540.0f), 180.0f);
    // The start plus half of the 20-degree gap, left at 360 and not wrapped to 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    // The step covers the 20 degrees left, so the target comes back as given, 10 and not 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 2.0f), 10.0f);
}

TEST(MathfTest, SmoothDampApproachesWithoutOvershootAndIgnoresZeroFrames) {
    float velocity = 0.0f;
    float value = 0.0f;
    float previous = value;
    for (int i = 0; i < 200; ++i) {
        // Velocity must be the same variable on each call, since the next step starts from it. 200
        // steps of 1/60 s make about 3.3 s, some eleven times the smoothing time of 0.3 s, enough
        // to settle within 1e-3.
        value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, Mathf::POSITIVE_INFINITY, 1.0f / 60.0f);
        ASSERT_LE(value, 10.0f);
        ASSERT_GE(value, previous);
        previous = value;
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);

    // Cleared so that speed left over from the loop does not enter this case. A top speed of 2
    // over 0.1 s allows a move of at most 0.2.
    velocity = 0.0f;
    const float limited = Mathf::SmoothDamp(0.0f, 100.0f, velocity, 1.0f, 2.0f, 0.1f);
    EXPECT_LE(limited, 0.2f + 1e-5f);

    // With a time step of zero the value stays at 1 and the velocity at 3, so motion carries on
    // unchanged after a frame in which no time passed.
    velocity = 3.0f;
    EXPECT_EQ(Mathf::SmoothDamp(1.0f, 5.0f, velocity, 0.3f, 10.0f, 0.0f), 1.0f);
    EXPECT_EQ(velocity, 3.0f);
}

TEST(MathfTest, PerlinNoiseIsSmoothDeterministicAndBounded) {
    // The two start at the opposite ends of the range so that the samples can pull them apart.
    // Without the spread check after the loop, a constant 0.5 would pass the bounds.
    float minSeen = 1.0f;
    float maxSeen = 0.0f;
    for (int i = 0; i < 2000; ++i) {
        const float x = 65535.0f * static_cast<float>(i) / 2000.0f + 0.37f;
        const float y = static_cast<float>(i) * 0.013f;
        const float n = Mathf::PerlinNoise(x, y);
        ASSERT_GE(n, 0.0f);
        ASSERT_LE(n, 1.0f);
        ASSERT_EQ(n, Mathf::PerlinNoise(x, y));
        minSeen = Mathf::Min(minSeen, n);
        maxSeen = Mathf::Max(maxSeen, n);
        // Continuous: a tiny step changes the value only a little.
        ASSERT_NEAR(Mathf::PerlinNoise(x + 1e-3f, y), n, 0.01f);
    }
    EXPECT_LT(minSeen, 0.3f);
    EXPECT_GT(maxSeen, 0.7f);
    EXPECT_EQ(Mathf::PerlinNoise(Mathf::NOT_A_NUMBER, 1.0f), 0.5f);
    // Both coordinates lie outside the range of a 32-bit int, so the lattice cell cannot come from
    // a plain cast to int.
    const float far = Mathf::PerlinNoise(-3e9f, 1e20f);
    EXPECT_TRUE(far >= 0.0f && far <= 1.0f);
    // The two points sit at almost the same place within their cells, ten cells apart, so the
    // difference has to come from the cell.
    EXPECT_NE(Mathf::PerlinNoise(0.3f, 0.7f), Mathf::PerlinNoise(10.3f, 0.7f));
}

}  // namespace
}  // namespace engine
