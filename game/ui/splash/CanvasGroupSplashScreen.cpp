/*
 * Drives a one-way state machine from Update: t climbs to 1, holds until a game-time deadline,
 * falls back to 0, and then the menu is loaded. The state selects both the curve and the speed, so
 * FadeStep serves either fade and must run while the state still names the one in progress. Awake
 * resets the state, t and its target together, because a fade's direction comes from comparing t
 * with targetT.
 */
#include "game/ui/splash/CanvasGroupSplashScreen.h"

#include <algorithm>
#include <limits>

#include "engine/core/Time.h"
#include "engine/registry/TypeBuilder.h"
#include "game/flow/director/SceneManager.h"

void CanvasGroupSplashScreen::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<CanvasGroupSplashScreen, engine::Behaviour>("CanvasGroupSplashScreen")
        .Field("canvasGroup", &CanvasGroupSplashScreen::canvasGroup)
        .Field("interpolationIn", &CanvasGroupSplashScreen::interpolationIn)
        .Field("fadeInDuration", &CanvasGroupSplashScreen::fadeInDuration)
        .Field("stayDuration", &CanvasGroupSplashScreen::stayDuration)
        .Field("interpolationOut", &CanvasGroupSplashScreen::interpolationOut)
        .Field("fadeOutDuration", &CanvasGroupSplashScreen::fadeOutDuration);
}

Interpolation CanvasGroupSplashScreen::GetInterpolation() const {
    switch (state) {
        case SplashScreenState::FadeIn: return interpolationIn;
        case SplashScreenState::FadeOut: return interpolationOut;
        default: return Interpolation::Linear;
    }
}

// A duration of 2 gives 0.5 per second, so a frame of 0.1 seconds moves t by 0.05.
float CanvasGroupSplashScreen::Speed() const {
    // A zero duration gives an infinite speed: that fade arrives in one frame.
    auto perSecond = [](float duration) {
        return duration > 0.0f ? 1.0f / duration : std::numeric_limits<float>::infinity();
    };
    switch (state) {
        case SplashScreenState::FadeIn: return perSecond(fadeInDuration);
        case SplashScreenState::FadeOut: return perSecond(fadeOutDuration);
        default: return 0.0f;
    }
}

void CanvasGroupSplashScreen::Awake() {
    state = SplashScreenState::FadeIn;
    t = 0.0f;
    targetT = 1.0f;
}

bool CanvasGroupSplashScreen::FadeStep() {
    const float step = Speed() * engine::Time::DeltaTime();
    // The limit makes t land exactly on targetT, which the equality test below depends on: from
    // 0.98 a step of 0.05 gives 1, not 1.03.
    t = t < targetT ? std::min(t + step, targetT) : std::max(t - step, targetT);
    // The curve shapes alpha alone; t itself stays linear, so the fade's length does not depend on
    // the curve.
    if (engine::CanvasGroup* group = canvasGroup.Get()) group->alpha = Interpolate::Get(t, GetInterpolation());
    return t == targetT;
}

void CanvasGroupSplashScreen::Update() {
    switch (state) {
        case SplashScreenState::FadeIn:
            if (FadeStep()) {
                state = SplashScreenState::Stay;
                // The hold is counted from the end of the fade-in, not from the start of the
                // splash.
                waitUntil = engine::Time::Now() + stayDuration;
            }
            break;
        case SplashScreenState::Stay:
            if (engine::Time::Now() >= waitUntil) {
                targetT = 0.0f;
                state = SplashScreenState::FadeOut;
            }
            break;
        case SplashScreenState::FadeOut:
            if (FadeStep()) {
                SceneManager::Instance()->LoadMenu();
                // Done has no action in Update, so the menu is requested once.
                state = SplashScreenState::Done;
            }
            break;
        case SplashScreenState::Done: break;
    }
}
