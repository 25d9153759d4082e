#include "launcher/LauncherTypes.h"

#include "engine/registry/TypeRegistry.h"
#include "launcher/Scripts/Misc/AudioSourceVolumeInterpolatee.h"
#include "launcher/Scripts/Misc/CanvasGroupInterpolatee.h"
#include "launcher/Scripts/Misc/ImageColorInterpolatee.h"
#include "launcher/Scripts/Misc/Interpolate.h"
#include "launcher/Scripts/Misc/Interpolator.h"
#include "launcher/Scripts/Misc/RectTransformPositionInterpolatee.h"

namespace Corvane::Launcher {

void RegisterLauncherTypes(engine::TypeRegistry& registry) {
    registry.Enum<Interpolation>(
        "Corvane.Launcher.Interpolation",
        {{"Linear", 0},           {"Logistic", 1},          {"SineEaseIn", 2},         {"SineEaseOut", 3},
         {"SineEaseInOut", 4},    {"QuadraticEaseIn", 5},   {"QuadraticEaseOut", 6},   {"QuadraticEaseInOut", 7},
         {"CubicEaseIn", 8},      {"CubicEaseOut", 9},      {"CubicEaseInOut", 10},    {"QuarticEaseIn", 11},
         {"QuarticEaseOut", 12},  {"QuarticEaseInOut", 13}, {"QuinticEaseIn", 14},     {"QuinticEaseOut", 15},
         {"QuinticEaseInOut", 16}, {"ExpoEaseIn", 17},      {"ExpoEaseOut", 18},       {"ExpoEaseInOut", 19},
         {"CircularEaseIn", 20},  {"CircularEaseOut", 21},  {"CircularEaseInOut", 22}, {"BackEaseIn", 23},
         {"BackEaseOut", 24},     {"BackEaseInOut", 25},    {"ElasticEaseIn", 26},     {"ElasticEaseOut", 27},
         {"ElasticEaseInOut", 28}, {"BounceEaseIn", 29},    {"BounceEaseOut", 30},     {"BounceEaseInOut", 31}});
    registry.Enum<InterpolatorState>("Corvane.Launcher.InterpolatorState", {{"Stopped", 0},
                                                                            {"MovingForward", 1},
                                                                            {"MovingBackwards", 2},
                                                                            {"ForwardReached", 3},
                                                                            {"BackwardsReached", 4}});
    Interpolator::RegisterType(registry);
    AudioSourceVolumeInterpolatee::RegisterType(registry);
    CanvasGroupInterpolatee::RegisterType(registry);
    ImageColorInterpolatee::RegisterType(registry);
    RectTransformPositionInterpolatee::RegisterType(registry);
}

}  // namespace Corvane::Launcher
