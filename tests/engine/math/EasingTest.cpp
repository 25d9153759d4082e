/*
 * Checks the numbered easing curves against a table of expected floats, at points inside 0..1 and
 * beyond both ends. The table test takes the unclamped result of Evaluate first, compares it
 * through Close, then ties the clamped result to TryEvaluate at the limited t. The later tests pin
 * exact end values, the fallback for numbers that name no curve, and the warning logged with it.
 * Results are compared in single precision, so reordering the arithmetic of a curve can fail a row
 * even where the formula stays the same.
 */
#include "engine/math/Easing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Logger.h"

namespace {

using engine::Easing;

// One curve with its expected results. Row 5, the square, shows the pattern: 1.25 gives 1.5625 and
// -0.25 gives 0.0625, so the last two columns hold what the bare formula yields outside 0..1, not
// the clamped ends.
struct Row {
    int curve;
    float values[6];  // at t = 0.1, 0.3, 0.55, 0.8 (Clamped), then 1.25 and -0.25 (Any)
};

// Worked out from the curves' formulas with every step rounded to single precision (NAN: the square root of a
// negative number, which the circular curves give outside 0..1).
const Row ROWS[] = {
    {0, {0.10000000149011612f, 0.30000001192092896f, 0.550000011920929f, 0.800000011920929f, 1.25f, -0.25f}},
    {1, {0.008162571117281914f, 0.08317270874977112f, 0.645656406879425f, 0.9734029769897461f, 1.0f, 0.0f}},
    {2,
     {0.01231163740158081f, 0.10899347066879272f, 0.350551962852478f, 0.6909830570220947f, 1.382683515548706f,
      0.07612049579620361f}},
    {3,
     {0.15643447637557983f, 0.45399054884910583f, 0.7604060173034668f, 0.9510565400123596f, 0.9238795042037964f,
      -0.3826834559440613f}},
    {4,
     {0.02447172999382019f, 0.20610740780830383f, 0.5782172679901123f, 0.9045085310935974f, 0.8535534143447876f,
      0.1464466154575348f}},
    {5, {0.010000000707805157f, 0.09000000357627869f, 0.30250000953674316f, 0.64000004529953f, 1.5625f, 0.0625f}},
    {6, {0.19000005722045898f, 0.5099999904632568f, 0.7975000143051147f, 0.9599999785423279f, 0.9375f, -0.5625f}},
    {7, {0.020000001415610313f, 0.18000000715255737f, 0.5950000286102295f, 0.9200000166893005f, 0.875f, 0.125f}},
    {8,
     {0.0010000000474974513f, 0.027000002562999725f, 0.16637501120567322f, 0.5120000243186951f, 1.953125f, -0.015625f}},
    {9, {0.27100008726119995f, 0.6570000052452087f, 0.9088749885559082f, 0.9919999837875366f, 1.015625f, -0.953125f}},
    {10, {0.004000000189989805f, 0.1080000102519989f, 0.6355000734329224f, 0.9679999947547913f, 1.0625f, -0.0625f}},
    {11,
     {0.00010000000474974513f, 0.008100001141428947f, 0.09150625765323639f, 0.40960001945495605f, 2.44140625f,
      0.00390625f}},
    {12,
     {0.34390008449554443f, 0.7598999738693237f, 0.9589937329292297f, 0.9983999729156494f, 0.99609375f, -1.44140625f}},
    {13, {0.000800000037997961f, 0.06480000913143158f, 0.6719500422477722f, 0.9872000217437744f, 0.96875f, 0.03125f}},
    {14,
     {1.0000000656873453e-05f, 0.0024300003424286842f, 0.050328440964221954f, 0.3276800215244293f, 3.0517578125f,
      -0.0009765625f}},
    {15,
     {0.40951007604599f, 0.8319300413131714f, 0.9815471768379211f, 0.9996799826622009f, 1.0009765625f, -2.0517578125f}},
    {16,
     {0.00016000001050997525f, 0.03888000547885895f, 0.7047550678253174f, 0.994879961013794f, 1.015625f, -0.015625f}},
    {17,
     {0.001953125f, 0.0078125f, 0.04419417306780815f, 0.2500000298023224f, 5.656854152679443f, 0.0001726334885461256f}},
    {18, {0.5f, 0.875f, 0.977902889251709f, 0.99609375f, 0.9998273849487305f, -4.656854152679443f}},
    {19, {0.001953125f, 0.0312500037252903f, 0.7500000596046448f, 0.9921875f, 0.9999847412109375f, 1.52587890625e-05f}},
    {20,
     {0.005012571811676025f, 0.046060800552368164f, 0.16483533382415771f, 0.40000003576278687f, NAN,
      0.031754136085510254f}},
    {21,
     {0.43588995933532715f, 0.7141428589820862f, 0.8930285573005676f, 0.9797958731651306f, 0.9682458639144897f, NAN}},
    {22,
     {0.010102063417434692f, 0.09999999403953552f, 0.7179449796676636f, 0.9582575559616089f, 0.9330127239227295f,
      0.0669873058795929f}},
    {23,
     {-0.01431422121822834f, -0.08019954711198807f, -0.06525257974863052f, 0.29419785737991333f, 2.617804765701294f,
      -0.14856094121932983f}},
    {24,
     {0.40882807970046997f, 0.9071322679519653f, 1.098388433456421f, 1.0464506149291992f, 1.1485610008239746f,
      -1.617804765701294f}},
    {25,
     {-0.02322528138756752f, -0.014513755217194557f, 0.7044140100479126f, 1.0496758222579956f, 1.3815462589263916f,
      -0.3815462589263916f}},
    {26,
     {0.001953125f, -0.00390624743886292f, -0.04419417306780815f, -0.12500016391277313f, 2.828425884246826f,
      8.631657692603767e-05f}},
    {27, {1.25f, 0.875f, 0.9889514446258545f, 1.001953125f, 0.9999136924743652f, -1.8284227848052979f}},
    {28, {-0.0009765606373548508f, -0.01562497392296791f, 1.125f, 0.9921875f, 0.9999847412109375f, 1.52587890625e-05f}},
    {29,
     {0.011875033378601074f, 0.06937503814697266f, 0.18109369277954102f, 0.6974999904632568f, 0.52734375f,
      -0.6445313692092896f}},
    {30,
     {0.07562500238418579f, 0.6806250810623169f, 0.7501562237739563f, 0.9399999976158142f, 1.6445313692092896f,
      0.47265625f}},
    {31,
     {0.030000001192092896f, 0.04499995708465576f, 0.5378125309944153f, 0.8862500190734863f, 2.1171875f, -1.1171875f}},
};

// Compares with a tolerance that grows with the expected value: at 1.0 it is about 4.8e-7. Below
// roughly 0.042 the fixed 2e-8 is the larger of the two and takes over, as for the 1e-05 in row
// 14.
bool Close(float expected, float actual) {
    // NaN equals nothing, itself included, so it needs its own branch. Curve 20 gives NaN past 1
    // and curve 21 below 0. A NaN that turns up where a number is expected still fails, because
    // the comparison at the end is then false.
    if (std::isnan(expected)) return std::isnan(actual);
    // Four units in the last place, or a hair around zero, where the elastic curves' sines cross it.
    const float ulps = std::abs(expected) * 4.0f * 1.1920929e-7f;
    return std::abs(expected - actual) <= std::max(ulps, 2e-8f);
}

TEST(Easing, EveryCurveAtAHandfulOfPointsInBothRanges) {
    // The order must match the columns of Row::values, since one index i reads both arrays.
    const float ts[6] = {0.1f, 0.3f, 0.55f, 0.8f, 1.25f, -0.25f};
    for (const Row& row : ROWS) {
        for (int i = 0; i < 6; ++i) {
            // Names the curve and t in a failure message, which would otherwise show only two
            // numbers from somewhere in the loop.
            SCOPED_TRACE(testing::Message() << "curve " << row.curve << " at t " << ts[i]);
            const float any = Easing::Evaluate(row.curve, ts[i], false);
            EXPECT_TRUE(Close(row.values[i], any)) << row.values[i] << " vs " << any;
            // Clamped limits t first: beyond the ends it reads the curve at 1 or 0.
            const float clampedT = std::clamp(ts[i], 0.0f, 1.0f);
            float atClamped = 0.0f;
            // An assertion rather than an expectation: if the curve number were refused, atClamped
            // would still hold its initial 0 and the comparison below would mean nothing.
            ASSERT_TRUE(Easing::TryEvaluate(row.curve, clampedT, atClamped));
            // No tolerance here, so both entry points have to compute the same float. For t = 1.25
            // that compares TryEvaluate at 1 with the clamped Evaluate at 1.25. NaN cannot upset
            // the equality, as t now lies within 0..1.
            EXPECT_EQ(atClamped, Easing::Evaluate(row.curve, ts[i], true));
        }
    }
}

TEST(Easing, ClampedReadsTheEndsAnyEvaluatesBeyondThem) {
    const int linear = 0, quadraticEaseIn = 5, expoEaseInOut = 19, elasticEaseInOut = 28;
    EXPECT_EQ(1.0f, Easing::Evaluate(quadraticEaseIn, 1.5f, true));
    // 1.5 squared is 2.25, while the clamped call above stops at 1 squared.
    EXPECT_FLOAT_EQ(2.25f, Easing::Evaluate(quadraticEaseIn, 1.5f, false));
    EXPECT_EQ(0.0f, Easing::Evaluate(linear, -2.0f, true));
    // The halves of an in-out curve meet at t = 0.5, which belongs to the first.
    EXPECT_EQ(0.5f, Easing::Evaluate(elasticEaseInOut, 0.5f, true));
    // An exact 1, with no room for what is left of the decaying swing: at t = 0.8 the table still
    // has 0.9921875.
    EXPECT_EQ(1.0f, Easing::Evaluate(elasticEaseInOut, 1.0f, true));
    // Row 19 doubles with each 0.05 of t, from 2^-16 at -0.25 to 2^-9 at 0.1. Carried on to t = 0
    // that would give 2^-11, so the exact 0 has to be produced apart from the formula.
    EXPECT_EQ(0.0f, Easing::Evaluate(expoEaseInOut, 0.0f, true));
    // The logistic function 1 / (1 + e^-t) at t = 1.
    EXPECT_NEAR(0.7310586f, Easing::NoRangeLogistic(1.0f), 1e-6f);
}

TEST(Easing, ANumberOutsideTheCurvesWarnsWithItAndGivesT) {
    // Has to exist before the calls below, so that their warnings can be found in it.
    engine::LogCapture log;
    float untouched = 4.0f;
    // CURVE_COUNT itself is already refused. A refusal returns false and leaves the output
    // argument as the caller set it.
    EXPECT_FALSE(Easing::TryEvaluate(Easing::CURVE_COUNT, 0.5f, untouched));
    EXPECT_EQ(4.0f, untouched);
    // The fallback is linear but still honours the clamp flag: 1.7 becomes 1 here and stays 1.7 in
    // the unclamped call below.
    EXPECT_EQ(1.0f, Easing::Evaluate(32, 1.7f, true));
    EXPECT_EQ(1.7f, Easing::Evaluate(-1, 1.7f, false));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Interpolation: 32 is unhandled. Defaulting to linear."));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Interpolation: -1 is unhandled. Defaulting to linear."));
}

}  // namespace
