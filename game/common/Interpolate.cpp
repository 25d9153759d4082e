#include "game/common/Interpolate.h"

#include <cmath>
#include <string>

#include "engine/core/Logger.h"
#include "engine/math/Mathf.h"

using engine::Mathf;

namespace {

// Every in-out curve: the in curve on the first half, the out curve on the second (t = 0.5 belongs to the first).
template <float (*In)(float), float (*Out)(float)>
float InOut(float t) {
    const float u = 2.0f * t;
    if (u <= 1.0f) return 0.5f * In(u);
    return 0.5f * Out(u - 1.0f) + 0.5f;
}

}  // namespace

float Interpolate::Get(float t, Interpolation interpolation, Range range) {
    if (range == Range::Clamped) t = Mathf::Clamp01(t);
    switch (interpolation) {
        case Interpolation::Linear: return Linear(t);
        case Interpolation::Logistic: return Logistic(t);
        case Interpolation::SineEaseIn: return SineEaseIn(t);
        case Interpolation::SineEaseOut: return SineEaseOut(t);
        case Interpolation::SineEaseInOut: return SineEaseInOut(t);
        case Interpolation::QuadraticEaseIn: return QuadraticEaseIn(t);
        case Interpolation::QuadraticEaseOut: return QuadraticEaseOut(t);
        case Interpolation::QuadraticEaseInOut: return QuadraticEaseInOut(t);
        case Interpolation::CubicEaseIn: return CubicEaseIn(t);
        case Interpolation::CubicEaseOut: return CubicEaseOut(t);
        case Interpolation::CubicEaseInOut: return CubicEaseInOut(t);
        case Interpolation::QuarticEaseIn: return QuarticEaseIn(t);
        case Interpolation::QuarticEaseOut: return QuarticEaseOut(t);
        case Interpolation::QuarticEaseInOut: return QuarticEaseInOut(t);
        case Interpolation::QuinticEaseIn: return QuinticEaseIn(t);
        case Interpolation::QuinticEaseOut: return QuinticEaseOut(t);
        case Interpolation::QuinticEaseInOut: return QuinticEaseInOut(t);
        case Interpolation::ExpoEaseIn: return ExpoEaseIn(t);
        case Interpolation::ExpoEaseOut: return ExpoEaseOut(t);
        case Interpolation::ExpoEaseInOut: return ExpoEaseInOut(t);
        case Interpolation::CircularEaseIn: return CircularEaseIn(t);
        case Interpolation::CircularEaseOut: return CircularEaseOut(t);
        case Interpolation::CircularEaseInOut: return CircularEaseInOut(t);
        case Interpolation::BackEaseIn: return BackEaseIn(t);
        case Interpolation::BackEaseOut: return BackEaseOut(t);
        case Interpolation::BackEaseInOut: return BackEaseInOut(t);
        case Interpolation::ElasticEaseIn: return ElasticEaseIn(t);
        case Interpolation::ElasticEaseOut: return ElasticEaseOut(t);
        case Interpolation::ElasticEaseInOut: return ElasticEaseInOut(t);
        case Interpolation::BounceEaseIn: return BounceEaseIn(t);
        case Interpolation::BounceEaseOut: return BounceEaseOut(t);
        case Interpolation::BounceEaseInOut: return BounceEaseInOut(t);
    }
    engine::Logger::Warning("Interpolation: " + std::to_string(static_cast<int>(interpolation)) +
                            " is unhandled. Defaulting to linear.");
    return t;
}

float Interpolate::Get(float from, float to, float t, Interpolation interpolation) {
    const float e = Get(t, interpolation, Range::Clamped);
    return from + (to - from) * Mathf::Clamp01(e);
}

engine::Vector3 Interpolate::Get(const engine::Vector3& from, const engine::Vector3& to, float t,
                                 Interpolation interpolation) {
    const float e = Get(t, interpolation, Range::Clamped);
    return {from.x + (to.x - from.x) * e, from.y + (to.y - from.y) * e, from.z + (to.z - from.z) * e};
}

float Interpolate::Linear(float t) { return t; }

float Interpolate::Logistic(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    const float x = -6.0f + 12.0f * t;
    return 1.0f / (1.0f + std::pow(E, -x));
}

float Interpolate::NoRangeLogistic(float t) { return 1.0f / (1.0f + std::exp(-t)); }

float Interpolate::SineEaseIn(float t) { return 1.0f - std::cos(t * HALF_PI); }
float Interpolate::SineEaseOut(float t) { return std::sin(t * HALF_PI); }
float Interpolate::SineEaseInOut(float t) { return InOut<SineEaseIn, SineEaseOut>(t); }

float Interpolate::QuadraticEaseIn(float t) { return t * t; }
float Interpolate::QuadraticEaseOut(float t) {
    const float s = 1.0f - t;
    return 1.0f - s * s;
}
float Interpolate::QuadraticEaseInOut(float t) { return InOut<QuadraticEaseIn, QuadraticEaseOut>(t); }

float Interpolate::CubicEaseIn(float t) { return t * t * t; }
float Interpolate::CubicEaseOut(float t) {
    const float s = 1.0f - t;
    return 1.0f - s * s * s;
}
float Interpolate::CubicEaseInOut(float t) { return InOut<CubicEaseIn, CubicEaseOut>(t); }

float Interpolate::QuarticEaseIn(float t) { return t * t * t * t; }
float Interpolate::QuarticEaseOut(float t) {
    const float s = 1.0f - t;
    return 1.0f - s * s * s * s;
}
float Interpolate::QuarticEaseInOut(float t) { return InOut<QuarticEaseIn, QuarticEaseOut>(t); }

float Interpolate::QuinticEaseIn(float t) { return t * t * t * t * t; }
float Interpolate::QuinticEaseOut(float t) {
    const float s = 1.0f - t;
    return 1.0f - s * s * s * s * s;
}
float Interpolate::QuinticEaseInOut(float t) { return InOut<QuinticEaseIn, QuinticEaseOut>(t); }

float Interpolate::ExpoEaseIn(float t) { return t == 0.0f ? 0.0f : std::exp2(10.0f * (t - 1.0f)); }
float Interpolate::ExpoEaseOut(float t) { return t == 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t); }
float Interpolate::ExpoEaseInOut(float t) { return InOut<ExpoEaseIn, ExpoEaseOut>(t); }

float Interpolate::CircularEaseIn(float t) { return 1.0f - std::sqrt(1.0f - t * t); }
float Interpolate::CircularEaseOut(float t) {
    const float s = t - 1.0f;
    return std::sqrt(1.0f - s * s);
}
float Interpolate::CircularEaseInOut(float t) { return InOut<CircularEaseIn, CircularEaseOut>(t); }

float Interpolate::BackEaseIn(float t) { return t * t * (BACK_FACTOR * t - BACK_OVERSHOOT); }
float Interpolate::BackEaseOut(float t) {
    const float s = t - 1.0f;
    return s * s * (BACK_FACTOR * s + BACK_OVERSHOOT) + 1.0f;
}
float Interpolate::BackEaseInOut(float t) { return InOut<BackEaseIn, BackEaseOut>(t); }

float Interpolate::ElasticEaseIn(float t) {
    if (t == 1.0f) return 1.0f;
    return std::exp2(10.0f * (t - 1.0f)) * std::sin(-(t - 1.0f - ELASTIC_OFFSET) * TWO_PI / ELASTIC_PERIOD);
}
float Interpolate::ElasticEaseOut(float t) {
    if (t == 1.0f) return 1.0f;
    return std::exp2(-10.0f * t) * std::sin((t - ELASTIC_OFFSET) * TWO_PI / ELASTIC_PERIOD) + 1.0f;
}
float Interpolate::ElasticEaseInOut(float t) { return InOut<ElasticEaseIn, ElasticEaseOut>(t); }

float Interpolate::BounceEaseOut(float t) {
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
float Interpolate::BounceEaseIn(float t) { return 1.0f - BounceEaseOut(1.0f - t); }
float Interpolate::BounceEaseInOut(float t) { return InOut<BounceEaseIn, BounceEaseOut>(t); }
