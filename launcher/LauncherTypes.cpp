#include "launcher/LauncherTypes.h"

#include "engine/registry/TypeRegistry.h"
#include "launcher/Scripts/Core/LauncherController.h"
#include "launcher/Scripts/Core/LauncherView.h"
#include "launcher/Scripts/Downloadable/Localizations.h"
#include "launcher/Scripts/Misc/AudioSourceVolumeInterpolatee.h"
#include "launcher/Scripts/Misc/CanvasGroupInterpolatee.h"
#include "launcher/Scripts/Misc/ImageColorInterpolatee.h"
#include "launcher/Scripts/Misc/Interpolate.h"
#include "launcher/Scripts/Misc/Interpolator.h"
#include "launcher/Scripts/Misc/RectTransformPositionInterpolatee.h"
#include "launcher/Scripts/Misc/RemoteSetting.h"
#include "launcher/Scripts/Misc/WebHelper.h"
#include "launcher/Scripts/UI/AudioManager.h"
#include "launcher/Scripts/UI/IgnoreListenerPause.h"
#include "launcher/Scripts/UI/LandingUI.h"
#include "launcher/Scripts/Video/HoverBox.h"
#include "launcher/Scripts/Video/Spinner.h"
#include "launcher/Scripts/Video/VideoControl.h"
#include "launcher/Scripts/Video/VideoViewer.h"
#include "launcher/bridge/UloLauncherBridge.h"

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
    LauncherController::RegisterType(registry);
    LauncherView::RegisterType(registry);
    AudioManager::RegisterType(registry);
    IgnoreListenerPause::RegisterType(registry);
    VideoViewer::RegisterType(registry);
    VideoControl::RegisterType(registry);
    HoverBox::RegisterType(registry);
    Spinner::RegisterType(registry);
    LandingUI::RegisterType(registry);
    UloLauncherBridge::RegisterType(registry);
}

void ResetLauncherState() {
    RemoteSetting::Reset();
    WebHelper::Reset();
    Localizations::Reset();
}

}  // namespace Corvane::Launcher
