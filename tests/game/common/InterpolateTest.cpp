/*
 * Checks each interpolation curve against a table of reference values, then the behaviour a table
 * cannot show: exact end values, clamping of t, blending between two ends and the fallback for an
 * unknown kind. The calls take plain values and share no state, so the tests can run in any order.
 * A new curve needs a row at the position of its enum value and a change to the expected count.
 */
#include "game/common/Interpolate.h"

#include <gtest/gtest.h>

#include <iterator>

#include "game/GameFixture.h"

namespace {

struct CurveRow {
    Interpolation kind;
    // Values may leave the range 0 to 1: BackEaseOut reaches 1.0876975 at t = 0.5. Nor is every
    // start exactly 0, as ElasticEaseIn begins at -0.00048828125, which is -1/2048.
    float values[5];  // at t = 0, 0.25, 0.5, 0.75, 1
};

// Reference values worked out in double precision from the curves' formulas.
const CurveRow CURVES[] = {
    {Interpolation::Linear, {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
    {Interpolation::Logistic, {0.0f, 0.047425873f, 0.5f, 0.95257413f, 1.0f}},
    {Interpolation::SineEaseIn, {0.0f, 0.076120467f, 0.29289322f, 0.61731657f, 1.0f}},
    {Interpolation::SineEaseOut, {0.0f, 0.38268343f, 0.70710678f, 0.92387953f, 1.0f}},
    {Interpolation::SineEaseInOut, {0.0f, 0.14644661f, 0.5f, 0.85355339f, 1.0f}},
    {Interpolation::QuadraticEaseIn, {0.0f, 0.0625f, 0.25f, 0.5625f, 1.0f}},
    {Interpolation::QuadraticEaseOut, {0.0f, 0.4375f, 0.75f, 0.9375f, 1.0f}},
    {Interpolation::QuadraticEaseInOut, {0.0f, 0.125f, 0.5f, 0.875f, 1.0f}},
    {Interpolation::CubicEaseIn, {0.0f, 0.015625f, 0.125f, 0.421875f, 1.0f}},
    {Interpolation::CubicEaseOut, {0.0f, 0.578125f, 0.875f, 0.984375f, 1.0f}},
    {Interpolation::CubicEaseInOut, {0.0f, 0.0625f, 0.5f, 0.9375f, 1.0f}},
    {Interpolation::QuarticEaseIn, {0.0f, 0.00390625f, 0.0625f, 0.31640625f, 1.0f}},
    {Interpolation::QuarticEaseOut, {0.0f, 0.68359375f, 0.9375f, 0.99609375f, 1.0f}},
    {Interpolation::QuarticEaseInOut, {0.0f, 0.03125f, 0.5f, 0.96875f, 1.0f}},
    {Interpolation::QuinticEaseIn, {0.0f, 0.0009765625f, 0.03125f, 0.23730469f, 1.0f}},
    {Interpolation::QuinticEaseOut, {0.0f, 0.76269531f, 0.96875f, 0.99902344f, 1.0f}},
    {Interpolation::QuinticEaseInOut, {0.0f, 0.015625f, 0.5f, 0.984375f, 1.0f}},
    {Interpolation::ExpoEaseIn, {0.0f, 0.0055242717f, 0.03125f, 0.1767767f, 1.0f}},
    {Interpolation::ExpoEaseOut, {0.0f, 0.8232233f, 0.96875f, 0.99447573f, 1.0f}},
    {Interpolation::ExpoEaseInOut, {0.0f, 0.015625f, 0.5f, 0.984375f, 1.0f}},
    {Interpolation::CircularEaseIn, {0.0f, 0.031754163f, 0.1339746f, 0.33856217f, 1.0f}},
    {Interpolation::CircularEaseOut, {0.0f, 0.66143783f, 0.8660254f, 0.96824584f, 1.0f}},
    {Interpolation::CircularEaseInOut, {0.0f, 0.066987298f, 0.5f, 0.9330127f, 1.0f}},
    {Interpolation::BackEaseIn, {0.0f, -0.064136563f, -0.0876975f, 0.18259031f, 1.0f}},
    {Interpolation::BackEaseOut, {0.0f, 0.81740969f, 1.0876975f, 1.0641366f, 1.0f}},
    {Interpolation::BackEaseInOut, {0.0f, -0.04384875f, 0.5f, 1.0438487f, 1.0f}},
    {Interpolation::ElasticEaseIn, {-0.00048828125f, -0.0055242717f, -0.015625f, 0.088388348f, 1.0f}},
    {Interpolation::ElasticEaseOut, {0.0f, 0.91161165f, 1.015625f, 1.0055243f, 1.0f}},
    {Interpolation::ElasticEaseInOut, {-0.00024414062f, -0.0078125f, 0.5f, 1.0078125f, 1.0f}},
    {Interpolation::BounceEaseIn, {0.0f, 0.02734375f, 0.234375f, 0.52734375f, 1.0f}},
    {Interpolation::BounceEaseOut, {0.0f, 0.47265625f, 0.765625f, 0.97265625f, 1.0f}},
    {Interpolation::BounceEaseInOut, {0.0f, 0.1171875f, 0.5f, 0.8828125f, 1.0f}},
};

// Each row is checked with the default range and with Any. For t between 0 and 1 clamping changes
// nothing, so both must give the same reference value within 2e-6.
TEST(Interpolate, EveryCurveMatchesItsReferenceValues) {
    const float ts[5] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    // Ties the fixed loop bound of 32 to the table, so the loop neither runs past the end nor
    // skips added rows.
    ASSERT_EQ(32u, std::size(CURVES));
    for (int k = 0; k < 32; ++k) {
        const CurveRow& row = CURVES[k];
        // The enum value must equal the row index. Inserting or reordering a kind without moving
        // its row stops the test here, before values are compared with the wrong curve.
        ASSERT_EQ(k, static_cast<int>(row.kind)) << "kinds are numbered in table order";
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(testing::Message() << "kind " << k << " t " << ts[i]);
            EXPECT_NEAR(row.values[i], Interpolate::Get(ts[i], row.kind), 2e-6f);
            EXPECT_NEAR(row.values[i], Interpolate::Get(ts[i], row.kind, Interpolate::Range::Any), 2e-6f);
        }
    }
}

// Exact comparison is used where a curve must hit its value without rounding error. The
// exponential formula alone would give 2^-10, about 0.00098, at t = 0, so the expected 0 needs its
// own case, and likewise the 1 at the end of ExpoEaseOut. Results such as 0.125 and 0.984375 are
// exact in binary and can be compared directly.
TEST(Interpolate, ExactValuesAtTheSpecialCases) {
    EXPECT_EQ(0.0f, Interpolate::Get(0.0f, Interpolation::ExpoEaseIn));
    EXPECT_EQ(1.0f, Interpolate::Get(1.0f, Interpolation::ExpoEaseOut));
    EXPECT_EQ(0.0f, Interpolate::Get(0.0f, Interpolation::ExpoEaseInOut));
    EXPECT_EQ(1.0f, Interpolate::Get(1.0f, Interpolation::ExpoEaseInOut));
    EXPECT_EQ(0.5f, Interpolate::Get(0.5f, Interpolation::ElasticEaseInOut));
    EXPECT_EQ(1.0f, Interpolate::Get(1.0f, Interpolation::ElasticEaseInOut));
    EXPECT_EQ(0.5f, Interpolate::Get(0.5f, Interpolation::QuadraticEaseInOut));
    EXPECT_EQ(0.125f, Interpolate::Get(0.25f, Interpolation::QuadraticEaseInOut));
    EXPECT_EQ(0.984375f, Interpolate::Get(0.75f, Interpolation::CubicEaseOut));
    // The logistic curve jumps at its ends.
    EXPECT_EQ(0.0f, Interpolate::Get(0.0f, Interpolation::Logistic));
    // Inside the range the curve follows 1 / (1 + e^-(12t - 6)). At t = 0.001 the exponent is
    // 5.988 and the result about 0.0025, whereas t = 0 gives exactly 0.
    EXPECT_NEAR(0.0025f, Interpolate::Get(0.001f, Interpolation::Logistic), 1e-4f);
    // The form without a range takes x directly as 1 / (1 + e^-x), so 0 gives 0.5 and 1 gives
    // 0.731.
    EXPECT_NEAR(0.5f, Interpolate::NoRangeLogistic(0.0f), 1e-7f);
    EXPECT_NEAR(0.7310586f, Interpolate::NoRangeLogistic(1.0f), 1e-6f);
}

// Clamping acts on t before the curve: 1.5 becomes 1 and gives 1, while Any squares it to 2.25.
// Leaving out the range argument means Clamped.
TEST(Interpolate, ClampedRangeLimitsTAnyDoesNot) {
    EXPECT_EQ(1.0f, Interpolate::Get(1.5f, Interpolation::QuadraticEaseIn));
    EXPECT_EQ(1.0f, Interpolate::Get(1.5f, Interpolation::QuadraticEaseIn, Interpolate::Range::Clamped));
    EXPECT_FLOAT_EQ(2.25f, Interpolate::Get(1.5f, Interpolation::QuadraticEaseIn, Interpolate::Range::Any));
    EXPECT_EQ(0.0f, Interpolate::Get(-2.0f, Interpolation::Linear));
    EXPECT_EQ(-2.0f, Interpolate::Get(-2.0f, Interpolation::Linear, Interpolate::Range::Any));
    // The per-kind operations never clamp.
    EXPECT_FLOAT_EQ(2.25f, Interpolate::QuadraticEaseIn(1.5f));
}

// The curve value is the same for both blends, but the float result is limited to its two ends and
// the vector result is not. BackEaseOut at 0.9 is about 1.0143, so blending from 0 to 10 gives 10
// as a float and 10.143 in a vector. Code that wants the overshoot to be visible cannot use the
// float form.
TEST(Interpolate, FloatBlendStaysBetweenItsEndsVectorBlendOvershoots) {
    EXPECT_NEAR(1.0143f, Interpolate::Get(0.9f, Interpolation::BackEaseOut), 1e-4f);
    EXPECT_EQ(10.0f, Interpolate::Get(0.0f, 10.0f, 0.9f, Interpolation::BackEaseOut));
    const engine::Vector3 v =
        Interpolate::Get(engine::Vector3(0, 0, 0), engine::Vector3(10, 10, 0), 0.9f, Interpolation::BackEaseOut);
    EXPECT_NEAR(10.143f, v.x, 1e-3f);
    EXPECT_NEAR(10.143f, v.y, 1e-3f);
    EXPECT_EQ(0.0f, v.z);

    EXPECT_NEAR(-0.0464f, Interpolate::Get(0.2f, Interpolation::BackEaseIn), 1e-4f);
    EXPECT_EQ(3.0f, Interpolate::Get(3.0f, 7.0f, 0.2f, Interpolation::BackEaseIn));
    const engine::Vector3 under =
        Interpolate::Get(engine::Vector3(3, 3, 3), engine::Vector3(7, 3, 3), 0.2f, Interpolation::BackEaseIn);
    // The curve value is about -0.0464, so x is 3 + 4 * -0.0464, about 2.81, below the start.
    EXPECT_LT(under.x, 3.0f);
    // A falling span is limited the same way.
    EXPECT_EQ(0.0f, Interpolate::Get(10.0f, 0.0f, 0.9f, Interpolation::BackEaseOut));
    // Inside the span nothing is limited: 10 + (0 - 10) * 0.25 = 7.5.
    EXPECT_FLOAT_EQ(7.5f, Interpolate::Get(10.0f, 0.0f, 0.5f, Interpolation::QuadraticEaseIn));
}

// 40 lies outside the 32 kinds, which end at 31. The result is t itself, so a bad value still
// gives a usable blend, and the warning names the number.
TEST(Interpolate, UnknownKindWarnsAndGivesT) {
    // The capture has to exist before the call for the warning to be recorded.
    engine::LogCapture log;
    EXPECT_EQ(0.5f, Interpolate::Get(0.5f, static_cast<Interpolation>(40)));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Interpolation: 40 is unhandled. Defaulting to linear."));
}

}  // namespace
