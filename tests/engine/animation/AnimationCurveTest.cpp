/*
 * Checks curve evaluation through tables of inputs and expected values, and key editing through a
 * run of calls on one curve. A curve blends between neighbouring keys inside its range, and its
 * wrap modes decide what a time outside the range means. The last table covers a value that is a
 * constant, a curve, or a range between two of either, where a time picks the point on the curve
 * and a blend from 0 to 1 picks the place in the range.
 */
#include "engine/animation/AnimationCurve.h"
#include "engine/animation/MinMaxCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Logger.h"

using engine::AnimationCurve;
using engine::Keyframe;
using engine::WrapMode;

namespace {

struct CurveCase {
    const char* what;
    AnimationCurve curve;
    float time;
    float expected;
};

// Takes the curve by value, so the shared ramp keeps its own wrap modes for the other rows.
AnimationCurve Wrapped(AnimationCurve c, WrapMode pre, WrapMode post) {
    c.preWrapMode = pre;
    c.postWrapMode = post;
    return c;
}

TEST(AnimationCurveTest, EvaluatesSegmentsTangentsAndWrapModes) {
    const float inf = std::numeric_limits<float>::infinity();
    // Slope 2 over a range of 2. Looping maps 2.5 to 0.5, giving 1, and -0.5 to 1.5, giving 3.
    // Ping-pong repeats every 4, so 3.5 runs backwards to 0.5 and 4.5 runs forwards to 0.5.
    const AnimationCurve ramp = AnimationCurve::Linear(0, 0, 2, 4);
    // The ease rows follow 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625.
    const CurveCase cases[] = {
        {"empty curve", AnimationCurve{}, 0.5f, 0.0f},
        {"single key everywhere", AnimationCurve{Keyframe(1, 7)}, -3.0f, 7.0f},
        {"linear middle", ramp, 0.5f, 1.0f},
        {"linear at a key", ramp, 2.0f, 4.0f},
        {"clamped before", ramp, -1.0f, 0.0f},
        {"clamped after", ramp, 9.0f, 4.0f},
        {"ease is flat at the ends and half way in the middle", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
        {"ease starts slowly", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        {"an infinite out tangent holds the value", AnimationCurve{Keyframe(0, 1, 0, inf), Keyframe(1, 5)}, 0.99f,
         1.0f},
        {"loop after the end", Wrapped(ramp, WrapMode::Loop, WrapMode::Loop), 2.5f, 1.0f},
        {"loop before the start", Wrapped(ramp, WrapMode::Loop, WrapMode::Loop), -0.5f, 3.0f},
        {"ping-pong comes back", Wrapped(ramp, WrapMode::PingPong, WrapMode::PingPong), 3.5f, 1.0f},
        {"ping-pong second lap forward", Wrapped(ramp, WrapMode::PingPong, WrapMode::PingPong), 4.5f, 1.0f},
        {"keys given out of order are sorted", AnimationCurve{Keyframe(2, 4, 2, 2), Keyframe(0, 0, 2, 2)}, 1.0f, 2.0f},
    };
    for (const CurveCase& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.what;
}

TEST(AnimationCurveTest, KeysStayInTimeOrderAndOneKeyPerTime) {
    AnimationCurve c;
    EXPECT_EQ(c.AddKey(1.0f, 10.0f), 0);
    EXPECT_EQ(c.AddKey(0.0f, 0.0f), 0);
    EXPECT_EQ(c.AddKey(0.5f, 5.0f), 1);
    // A time that is already taken is refused with -1, and the key there stays.
    EXPECT_EQ(c.AddKey(0.5f, 9.0f), -1);
    // Moving a key re-sorts it, so the result is its new index: the key from time 0 lands last,
    // behind 0.5 and 1.
    EXPECT_EQ(c.MoveKey(0, Keyframe(2.0f, 20.0f)), 2);
    ASSERT_EQ(c.Length(), 3);
    EXPECT_FLOAT_EQ(c.keys[0].time, 0.5f);
    EXPECT_FLOAT_EQ(c.EndTime(), 2.0f);
    // Time 1 belongs to another key, so the move is refused.
    EXPECT_EQ(c.MoveKey(0, Keyframe(1.0f, 0.0f)), -1);
    // An index out of range removes nothing, which is why two of three keys remain after the next
    // call.
    c.RemoveKey(7);
    c.RemoveKey(0);
    EXPECT_EQ(c.Length(), 2);
    EXPECT_FALSE(std::isnan(c.Evaluate(std::numeric_limits<float>::quiet_NaN())));
    // Broken keys from data are dropped rather than sorted or blended.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    engine::LogCapture log;
    AnimationCurve broken;
    // One key has a NaN time and one a NaN value. Both go, leaving (0, 0) and (2, 2), whose
    // midpoint is 1.
    broken.keys = {Keyframe(nan, 1), Keyframe(1, nan), Keyframe(2, 2), Keyframe(0, 0)};
    broken.SortKeys();
    ASSERT_EQ(broken.Length(), 2);
    EXPECT_FLOAT_EQ(broken.Evaluate(1.0f), 1.0f);
    EXPECT_TRUE(log.Contains("lost 2 key(s)"));
}

TEST(MinMaxCurveTest, EachModeGivesItsValueForATimeAndAPick) {
    using engine::MinMaxCurve;
    // At 0.75 this curve gives 1.5 and the flat one 1. Half way between is 1.25, and the
    // multiplier 2 makes it 2.5.
    const AnimationCurve up = AnimationCurve::Linear(0, 0, 1, 2);
    const AnimationCurve flat = AnimationCurve::Constant(0, 1, 1);
    struct Case {
        const char* what;
        MinMaxCurve curve;
        float time;
        float blend;
        float expected;
    } cases[] = {
        {"constant ignores time and pick", MinMaxCurve(3.0f), 0.7f, 0.9f, 3.0f},
        {"two constants: low end", MinMaxCurve(1.0f, 5.0f), 0.5f, 0.0f, 1.0f},
        {"two constants: a quarter up", MinMaxCurve(1.0f, 5.0f), 0.5f, 0.25f, 2.0f},
        {"two constants: high end", MinMaxCurve(1.0f, 5.0f), 0.5f, 1.0f, 5.0f},
        {"curve times its multiplier, pick ignored", MinMaxCurve(3.0f, up), 0.5f, 0.8f, 3.0f},
        {"two curves: between them at the pick", MinMaxCurve(2.0f, flat, up), 0.75f, 0.5f, 2.5f},
        {"two curves: the lower one", MinMaxCurve(2.0f, flat, up), 0.75f, 0.0f, 2.0f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(c.curve.Evaluate(c.time, c.blend), c.expected) << c.what;
}

}  // namespace
