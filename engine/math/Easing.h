#pragma once

namespace engine {

// The easing curves shared by the game and the launcher, each taking t as given (no limiting), in single
// precision. Curves are numbered as scene data stores them: Linear 0, Logistic 1, then Sine, Quadratic, Cubic,
// Quartic, Quintic, Expo, Circular, Back, Elastic and Bounce, each EaseIn, EaseOut, EaseInOut (2 to 31). An
// in-out curve runs the in curve on the first half and the out curve on the second (t = 0.5 belongs to the first).
struct Easing {
    static constexpr int CURVE_COUNT = 32;

    static constexpr float HALF_PI = 1.5707964f;
    static constexpr float TWO_PI = 6.2831855f;
    static constexpr float E = 2.7182817f;
    static constexpr float BACK_FACTOR = 2.70158f;
    static constexpr float BACK_OVERSHOOT = 1.70158f;
    static constexpr float ELASTIC_OFFSET = 0.075f;
    static constexpr float ELASTIC_PERIOD = 0.3f;
    static constexpr float BOUNCE_FACTOR = 7.5625f;

    // The value of curve number `curve` at t; false (value untouched) for a number outside 0..31.
    static bool TryEvaluate(int curve, float t, float& value);
    // The value at t, t first limited to 0..1 when `clamped`. A number outside the curves warns
    // "Interpolation: {number} is unhandled. Defaulting to linear." and gives t (as limited).
    static float Evaluate(int curve, float t, bool clamped);

    static float Linear(float t);
    // 0 up to t = 0, 1 from t = 1, the logistic function of -6 + 12 t between.
    static float Logistic(float t);
    static float NoRangeLogistic(float t);
    static float SineEaseIn(float t);
    static float SineEaseOut(float t);
    static float SineEaseInOut(float t);
    static float QuadraticEaseIn(float t);
    static float QuadraticEaseOut(float t);
    static float QuadraticEaseInOut(float t);
    static float CubicEaseIn(float t);
    static float CubicEaseOut(float t);
    static float CubicEaseInOut(float t);
    static float QuarticEaseIn(float t);
    static float QuarticEaseOut(float t);
    static float QuarticEaseInOut(float t);
    static float QuinticEaseIn(float t);
    static float QuinticEaseOut(float t);
    static float QuinticEaseInOut(float t);
    static float ExpoEaseIn(float t);
    static float ExpoEaseOut(float t);
    static float ExpoEaseInOut(float t);
    static float CircularEaseIn(float t);
    static float CircularEaseOut(float t);
    static float CircularEaseInOut(float t);
    static float BackEaseIn(float t);
    static float BackEaseOut(float t);
    static float BackEaseInOut(float t);
    static float ElasticEaseIn(float t);
    static float ElasticEaseOut(float t);
    static float ElasticEaseInOut(float t);
    static float BounceEaseIn(float t);
    static float BounceEaseOut(float t);
    static float BounceEaseInOut(float t);
};

}  // namespace engine
