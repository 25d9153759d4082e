/*
 * Computes easing values by curve number or by direct call. Evaluate limits t if asked and passes
 * it to TryEvaluate, which checks the number and calls through a table of function pointers. The
 * in-out curves are assembled from their in and out halves by one template. The curves keep no
 * state, so the result depends on the arguments alone.
 */
#include "engine/math/Easing.h"

#include <cmath>
#include <string>

#include "engine/core/Logger.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {

template <float (*In)(float), float (*Out)(float)>
float InOut(float t) {
    const float u = 2.0f * t;
    if (u <= 1.0f) return 0.5f * In(u);
    return 0.5f * Out(u - 1.0f) + 0.5f;
}

using Curve = float (*)(float);
// The position in this table is the curve number, so reordering entries changes what a stored
// number means. If CURVE_COUNT grew without a new entry, this would still compile, with a null
// pointer at the end for TryEvaluate to call.
constexpr Curve CURVES[Easing::CURVE_COUNT] = {
    Easing::Linear,           Easing::Logistic,         Easing::SineEaseIn,        Easing::SineEaseOut,
    Easing::SineEaseInOut,    Easing::QuadraticEaseIn,  Easing::QuadraticEaseOut,  Easing::QuadraticEaseInOut,
    Easing::CubicEaseIn,      Easing::CubicEaseOut,     Easing::CubicEaseInOut,    Easing::QuarticEaseIn,
    Easing::QuarticEaseOut,   Easing::QuarticEaseInOut, Easing::QuinticEaseIn,     Easing::QuinticEaseOut,
    Easing::QuinticEaseInOut, Easing::ExpoEaseIn,       Easing::ExpoEaseOut,       Easing::ExpoEaseInOut,
    Easing::CircularEaseIn,   Easing::CircularEaseOut,  Easing::CircularEaseInOut, Easing::BackEaseIn,
    Easing::BackEaseOut,      Easing::BackEaseInOut,    Easing::ElasticEaseIn,     Easing::ElasticEaseOut,
    Easing::ElasticEaseInOut, Easing::BounceEaseIn,     Easing::BounceEaseOut,     Easing::BounceEaseInOut,
};

}  // namespace

bool Easing::TryEvaluate(int curve, float t, float& value) {
    if (curve < 0 || curve >= CURVE_COUNT) return false;
    value = CURVES[curve](t);
    return true;
}

float Easing::Evaluate(int curve, float t, bool clamped) {
    if (clamped) t = Mathf::Clamp01(t);
    float value = t;
    if (TryEvaluate(curve, t, value)) return value;
    Logger::Warning("Interpolation: " + std::to_string(curve) + " is unhandled. Defaulting to linear.");
    return t;
}

float Easing::Linear(float t) { return t; }

// The formula alone only nears its limits: close to t = 0, x is about -6 and the result about
// 0.0025. The early returns pin the ends exactly, at the price of a small jump there.
float Easing::Logistic(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    const float x = -6.0f + 12.0f * t;
    return 1.0f / (1.0f + std::pow(E, -x));
}

// Uses t directly as the logistic argument, so t = 0 gives 0.5. It has no entry in CURVES and can
// only be called by name.
float Easing::NoRangeLogistic(float t) { return 1.0f / (1.0f + std::exp(-t)); }

float Easing::SineEaseIn(float t) { return 1.0f - std::cos(t * HALF_PI); }
float Easing::SineEaseOut(float t) { return std::sin(t * HALF_PI); }
float Easing::SineEaseInOut(float t) { return InOut<SineEaseIn, SineEaseOut>(t); }

float Easing::QuadraticEaseIn(float t) { return t * t; }
float Easing::QuadraticEaseOut(float t) {
    const float s = 1.0f - t;
    return 1.0f - s * s;
}
float Easing::QuadraticEaseInOut(float t) { return InOut<QuadraticEaseIn, QuadraticEaseOut>(t); }

float Easing::CubicEaseIn(float t) { return t * t * t; }
float Easing::CubicEaseOut(float t) {
    const float s = 1.0f - t;
    return 1.0f - s * s * s;
}
float Easing::CubicEaseInOut(float t) { return InOut<CubicEaseIn, CubicEaseOut>(t); }

float Easing::QuarticEaseIn(float t) { return t * t * t * t; }
float Easing::QuarticEaseOut(float t) {
    const float s = 1.0f - t;
    return 1.0f - s * s * s * s;
}
float Easing::QuarticEaseInOut(float t) { return InOut<QuarticEaseIn, QuarticEaseOut>(t); }

float Easing::QuinticEaseIn(float t) { return t * t * t * t * t; }
float Easing::QuinticEaseOut(float t) {
    const float s = 1.0f - t;
    return 1.0f - s * s * s * s * s;
}
float Easing::QuinticEaseInOut(float t) { return InOut<QuinticEaseIn, QuinticEaseOut>(t); }

// The power is still about 0.001 at t = 0, so the exact start needs its own case; ExpoEaseOut does
// the same for its end.
float Easing::ExpoEaseIn(float t) { return t == 0.0f ? 0.0f : std::exp2(10.0f * (t - 1.0f)); }
float Easing::ExpoEaseOut(float t) { return t == 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t); }
float Easing::ExpoEaseInOut(float t) { return InOut<ExpoEaseIn, ExpoEaseOut>(t); }

// t must lie in -1..1, or the root of a negative number gives NaN.
float Easing::CircularEaseIn(float t) { return 1.0f - std::sqrt(1.0f - t * t); }
float Easing::CircularEaseOut(float t) {
    const float s = t - 1.0f;
    return std::sqrt(1.0f - s * s);
}
float Easing::CircularEaseInOut(float t) { return InOut<CircularEaseIn, CircularEaseOut>(t); }

// Dips below 0 before rising: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088. The two
// constants differ by 1, which brings the curve to 1 at t = 1.
float Easing::BackEaseIn(float t) { return t * t * (BACK_FACTOR * t - BACK_OVERSHOOT); }
float Easing::BackEaseOut(float t) {
    const float s = t - 1.0f;
    return s * s * (BACK_FACTOR * s + BACK_OVERSHOOT) + 1.0f;
}
float Easing::BackEaseInOut(float t) { return InOut<BackEaseIn, BackEaseOut>(t); }

float Easing::ElasticEaseIn(float t) {
    if (t == 1.0f) return 1.0f;
    return std::exp2(10.0f * (t - 1.0f)) * std::sin(-(t - 1.0f - ELASTIC_OFFSET) * TWO_PI / ELASTIC_PERIOD);
}
float Easing::ElasticEaseOut(float t) {
    // Without this case the decaying wave would still be about 0.0005 above 1 at the end.
    if (t == 1.0f) return 1.0f;
    return std::exp2(-10.0f * t) * std::sin((t - ELASTIC_OFFSET) * TWO_PI / ELASTIC_PERIOD) + 1.0f;
}
float Easing::ElasticEaseInOut(float t) { return InOut<ElasticEaseIn, ElasticEaseOut>(t); }

// Four parabolas of equal steepness that meet at height 1. At t = 4/11 the first reaches 7.5625 *
// 16/121 = 1, and the second starts at s = -2/11 with 0.25 + 0.75 = 1. The added constants are the
// low points of the later bounces.
float Easing::BounceEaseOut(float t) {
    if (t < 4.0f / 11.0f) return BOUNCE_FACTOR * t * t;
    if (t < 8.0f / 11.0f) {
        const float s = t - 6.0f / 11.0f;
        return BOUNCE_FACTOR * s * s + 0.75f;
    }
    if (t < 10.0f / 11.0f) {
        const float s = t - 9.0f / 11.0f;
        return BOUNCE_FACTOR * s * s + 0.9375f;
    }
    const float s = t - 21.0f / 22.0f;
    return BOUNCE_FACTOR * s * s + 0.984375f;
}
float Easing::BounceEaseIn(float t) { return 1.0f - BounceEaseOut(1.0f - t); }
float Easing::BounceEaseInOut(float t) { return InOut<BounceEaseIn, BounceEaseOut>(t); }

}  // namespace engine
