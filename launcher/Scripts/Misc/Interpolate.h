#pragma once

#include "engine/math/Easing.h"
#include "engine/registry/EnumNames.h"

namespace Corvane::Launcher {

// The launcher's easing curves, numbered as scene data stores them (the same numbers and curves as the game's).
enum class Interpolation : int {
    Linear = 0,
    Logistic = 1,
    SineEaseIn = 2,
    SineEaseOut = 3,
    SineEaseInOut = 4,
    QuadraticEaseIn = 5,
    QuadraticEaseOut = 6,
    QuadraticEaseInOut = 7,
    CubicEaseIn = 8,
    CubicEaseOut = 9,
    CubicEaseInOut = 10,
    QuarticEaseIn = 11,
    QuarticEaseOut = 12,
    QuarticEaseInOut = 13,
    QuinticEaseIn = 14,
    QuinticEaseOut = 15,
    QuinticEaseInOut = 16,
    ExpoEaseIn = 17,
    ExpoEaseOut = 18,
    ExpoEaseInOut = 19,
    CircularEaseIn = 20,
    CircularEaseOut = 21,
    CircularEaseInOut = 22,
    BackEaseIn = 23,
    BackEaseOut = 24,
    BackEaseInOut = 25,
    ElasticEaseIn = 26,
    ElasticEaseOut = 27,
    ElasticEaseInOut = 28,
    BounceEaseIn = 29,
    BounceEaseOut = 30,
    BounceEaseInOut = 31,
};

inline constexpr engine::EnumName<Interpolation> INTERPOLATION_NAMES[] = {
    {Interpolation::Linear, "Linear"},
    {Interpolation::Logistic, "Logistic"},
    {Interpolation::SineEaseIn, "SineEaseIn"},
    {Interpolation::SineEaseOut, "SineEaseOut"},
    {Interpolation::SineEaseInOut, "SineEaseInOut"},
    {Interpolation::QuadraticEaseIn, "QuadraticEaseIn"},
    {Interpolation::QuadraticEaseOut, "QuadraticEaseOut"},
    {Interpolation::QuadraticEaseInOut, "QuadraticEaseInOut"},
    {Interpolation::CubicEaseIn, "CubicEaseIn"},
    {Interpolation::CubicEaseOut, "CubicEaseOut"},
    {Interpolation::CubicEaseInOut, "CubicEaseInOut"},
    {Interpolation::QuarticEaseIn, "QuarticEaseIn"},
    {Interpolation::QuarticEaseOut, "QuarticEaseOut"},
    {Interpolation::QuarticEaseInOut, "QuarticEaseInOut"},
    {Interpolation::QuinticEaseIn, "QuinticEaseIn"},
    {Interpolation::QuinticEaseOut, "QuinticEaseOut"},
    {Interpolation::QuinticEaseInOut, "QuinticEaseInOut"},
    {Interpolation::ExpoEaseIn, "ExpoEaseIn"},
    {Interpolation::ExpoEaseOut, "ExpoEaseOut"},
    {Interpolation::ExpoEaseInOut, "ExpoEaseInOut"},
    {Interpolation::CircularEaseIn, "CircularEaseIn"},
    {Interpolation::CircularEaseOut, "CircularEaseOut"},
    {Interpolation::CircularEaseInOut, "CircularEaseInOut"},
    {Interpolation::BackEaseIn, "BackEaseIn"},
    {Interpolation::BackEaseOut, "BackEaseOut"},
    {Interpolation::BackEaseInOut, "BackEaseInOut"},
    {Interpolation::ElasticEaseIn, "ElasticEaseIn"},
    {Interpolation::ElasticEaseOut, "ElasticEaseOut"},
    {Interpolation::ElasticEaseInOut, "ElasticEaseInOut"},
    {Interpolation::BounceEaseIn, "BounceEaseIn"},
    {Interpolation::BounceEaseOut, "BounceEaseOut"},
    {Interpolation::BounceEaseInOut, "BounceEaseInOut"},
};

// Shapes a progress value with a curve. The launcher stands apart from the game module, so it reaches the shared
// curves (Interpolate::SineEaseIn, ...) through the engine, not through the game's own Interpolate.
class Interpolate : public engine::Easing {
public:
    enum class Range : int { Clamped = 0, Any = 1 };

    // The curve at t, t limited to 0..1 first.
    static float Get(Interpolation interpolation, float t) { return Get(interpolation, Range::Clamped, t); }
    // The curve at t, limited to 0..1 first when range is Clamped. A value outside the curves warns
    // "Interpolation: {value} is unhandled. Defaulting to linear." and gives t (as limited).
    static float Get(Interpolation interpolation, Range range, float t);
};

}  // namespace Corvane::Launcher
