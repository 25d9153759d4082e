#pragma once

#include "engine/math/Easing.h"
#include "engine/math/Vector3.h"
#include "engine/registry/EnumNames.h"

namespace engine {
class TypeRegistry;
}

// The easing curves; scene data stores them by number. The launcher shapes its moves with the same curves, under
// its own type name in its scene data.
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
    {Interpolation::BounceEaseInOut, "BounceEaseInOut"}};

// Maps a progress value through an easing curve and blends floats or vectors with it. Single precision. The curves
// themselves (Interpolate::SineEaseIn, ...) are the engine's.
class Interpolate : public engine::Easing {
public:
    enum class Range : int { Clamped = 0, Any = 1 };

    // The Interpolation enumeration, by the name the game's scene data gives it.
    static void RegisterType(engine::TypeRegistry& registry);

    // The curve's value at t; t is first limited to 0..1 unless range is Any. An unknown kind warns and gives t.
    static float Get(float t, Interpolation interpolation, Range range);
    static float Get(float t, Interpolation interpolation) { return Get(t, interpolation, Range::Clamped); }
    // Never leaves the span between from and to, even for curves that overshoot.
    static float Get(float from, float to, float t, Interpolation interpolation);
    // Not limited: overshooting curves carry the vector past its ends.
    static engine::Vector3 Get(const engine::Vector3& from, const engine::Vector3& to, float t,
                               Interpolation interpolation);
};
