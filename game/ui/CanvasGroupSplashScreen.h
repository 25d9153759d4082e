#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/common/Interpolate.h"

namespace engine {
class TypeRegistry;
}

// The opacity of a group of interface elements, faded as one. It goes with its owner, so a handle to it reads as
// gone once the owner's scene is unloaded; the retained UI draws its elements with it.
class SplashCanvasGroup : public engine::Object {
public:
    float alpha = 1.0f;
};

// A splash of interface elements: fades the group in, holds it, fades it out on game time and then opens the main
// menu, once.
class CanvasGroupSplashScreen : public engine::Behaviour {
public:
    enum class SplashScreenState : int { FadeIn = 0, Stay = 1, FadeOut = 2, Done = 3 };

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
    SplashCanvasGroup* CanvasGroup() const { return canvasGroup.get(); }

    void Awake() override;
    void Update() override;

private:
    // Moves t toward targetT and applies the curve; true on arrival.
    bool FadeStep();

    std::unique_ptr<SplashCanvasGroup> canvasGroup = std::make_unique<SplashCanvasGroup>();

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
