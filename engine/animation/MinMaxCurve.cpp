/*
 * Computes a setting's value from constants or curves, as its mode says, and registers the class
 * and its mode names for data.
 */
#include "engine/animation/MinMaxCurve.h"

#include "engine/registry/TypeRegistry.h"

namespace engine {

float MinMaxCurve::Evaluate(float time, float randomBlend) const {
    switch (mode) {
        case MinMaxCurveMode::Constant: return constant;
        // The blend is not clamped: between 1 and 3, a blend of 0.25 gives 1.5, and 1.5 gives 4.
        case MinMaxCurveMode::TwoConstants: return constantMin + (constantMax - constantMin) * randomBlend;
        case MinMaxCurveMode::Curve: return curve.Evaluate(time) * multiplier;
        case MinMaxCurveMode::TwoCurves: {
            const float low = curveMin.Evaluate(time), high = curveMax.Evaluate(time);
            // Blends first, then scales: curve values 0.2 and 0.6 at blend 0.5 with multiplier 2
            // give 0.8.
            return (low + (high - low) * randomBlend) * multiplier;
        }
    }
    // Reached only when mode holds a number outside the four enumerators.
    return constant;
}

void MinMaxCurve::RegisterType(TypeRegistry& registry) {
    registry.Enum<MinMaxCurveMode>("MinMaxCurveMode", MIN_MAX_CURVE_MODE_NAMES);
    registry.Register<MinMaxCurve>("MinMaxCurve")
        .Field("mode", &MinMaxCurve::mode)
        .Field("constant", &MinMaxCurve::constant)
        .Field("constantMin", &MinMaxCurve::constantMin)
        .Field("constantMax", &MinMaxCurve::constantMax)
        .Field("curve", &MinMaxCurve::curve)
        .Field("curveMin", &MinMaxCurve::curveMin)
        .Field("curveMax", &MinMaxCurve::curveMax)
        .Field("multiplier", &MinMaxCurve::multiplier);
}

}  // namespace engine
