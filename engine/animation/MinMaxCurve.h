#pragma once

#include "engine/animation/AnimationCurve.h"
#include "engine/registry/EnumNames.h"

namespace engine {

class TypeRegistry;

// How a MinMaxCurve gives its value. The numbers are the ones scene data may use.
enum class MinMaxCurveMode { Constant = 0, TwoConstants = 1, Curve = 2, TwoCurves = 3 };
inline constexpr EnumName<MinMaxCurveMode> MIN_MAX_CURVE_MODE_NAMES[] = {{MinMaxCurveMode::Constant, "Constant"},
                                                                         {MinMaxCurveMode::TwoConstants, "TwoConstant"
                                                                                                         "s"},
                                                                         {MinMaxCurveMode::Curve, "Curve"},
                                                                         {MinMaxCurveMode::TwoCurves, "TwoCurves"}};

// A setting that may vary: one constant, a pick between two constants, a curve over time (usually 0..1 of a
// lifetime or a duration) times a multiplier, or a pick between two such curves. Where a pick is made, the
// caller's random blend (0..1) says where between the two ends it falls: the same blend gives the same pick, so a
// particle that keeps its blend keeps its place between the curves over its whole life.
//
// In data: `{constant: 2}`, `{mode: TwoConstants, constantMin: 1, constantMax: 3}`,
// `{mode: Curve, curve: {keys: [...]}, multiplier: 2}` or `{mode: TwoCurves, curveMin: ..., curveMax: ...}`.
class MinMaxCurve {
public:
    MinMaxCurveMode mode = MinMaxCurveMode::Constant;
    float constant = 0.0f;
    float constantMin = 0.0f;
    float constantMax = 0.0f;
    AnimationCurve curve;
    AnimationCurve curveMin;
    AnimationCurve curveMax;
    // Scales the curve modes.
    float multiplier = 1.0f;

    MinMaxCurve() = default;
    MinMaxCurve(float value) : constant(value) {}
    MinMaxCurve(float min, float max) : mode(MinMaxCurveMode::TwoConstants), constantMin(min), constantMax(max) {}
    MinMaxCurve(float multiplier_, AnimationCurve curve_)
        : mode(MinMaxCurveMode::Curve), curve(std::move(curve_)), multiplier(multiplier_) {}
    MinMaxCurve(float multiplier_, AnimationCurve min, AnimationCurve max)
        : mode(MinMaxCurveMode::TwoCurves),
          curveMin(std::move(min)),
          curveMax(std::move(max)),
          multiplier(multiplier_) {}

    // The value at `time` for a pick at `randomBlend` (0 gives the lower end, 1 the upper).
    float Evaluate(float time, float randomBlend = 0.0f) const;

    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
