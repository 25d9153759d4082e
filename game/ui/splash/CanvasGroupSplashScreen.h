#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "game/common/Interpolate.h"

namespace engine {
class TypeRegistry;
}

// A splash of interface elements: fades a canvas group in, holds it, fades it out on game time and then opens the
// main menu, once.
class CanvasGroupSplashScreen : public engine::Behaviour {
public:
    enum class SplashScreenState : int { FadeIn = 0, Stay = 1, FadeOut = 2, Done = 3 };

    static void RegisterType(engine::TypeRegistry& registry);

    // The group whose alpha is faded (scene data); without one the splash still runs its course.
    engine::Ref<engine::CanvasGroup> canvasGroup;
    Interpolation interpolationIn = Interpolation::Linear;
    float fadeInDuration = 1.0f;
    float stayDuration = 1.0f;
    Interpolation interpolationOut = Interpolation::Linear;
    float fadeOutDuration = 1.0f;
    float waitUntil = 0.0f;  // game time at which Stay ends
    float t = 0.0f;          // fade position, 0..1
    float targetT = 1.0f;
    SplashScreenState state = SplashScreenState::FadeIn;

    // The curve and the speed (per second) of the running fade; Linear and 0 outside the fades.
    Interpolation GetInterpolation() const;
    float Speed() const;

    void Awake() override;
    void Update() override;

private:
    // Moves t toward targetT and applies the curve; true on arrival.
    bool FadeStep();
};
