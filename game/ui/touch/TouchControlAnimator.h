#pragma once

#include <map>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "engine/registry/EnumNames.h"

namespace engine {
class TypeRegistry;
}

class ITouchControlNonAlloc;

enum class TouchControlAnimationType : int { Tutorial = 0, InteractionAvailableFlash = 1, ButtonPressed = 2 };
inline constexpr engine::EnumName<TouchControlAnimationType> TOUCH_CONTROL_ANIMATION_TYPE_NAMES[] = {
    {TouchControlAnimationType::Tutorial, "Tutorial"},
    {TouchControlAnimationType::InteractionAvailableFlash, "InteractionAvailableFlash"},
    {TouchControlAnimationType::ButtonPressed, "ButtonPressed"}};

// One scale animation of a touch control (scene data): the scale factor over normalised time 0..1.
struct TouchControlAnimation {
    TouchControlAnimationType Type = TouchControlAnimationType::ButtonPressed;
    int Priority = 0;
    float Duration = 0.2f;
    engine::AnimationCurve sizeCurve;
    static void RegisterType(engine::TypeRegistry& registry);
};

// Plays scale animations on the touch control on its object, on the unscaled clock. A request for an animation
// of lower priority than the running one is refused; equal priority replaces it.
class TouchControlAnimator : public engine::Behaviour {
public:
    std::vector<TouchControlAnimation> animationList;

    void StartAnimating(TouchControlAnimationType animationType, bool loopAnimation);
    void StartAnimating(TouchControlAnimationType animationType, float animationDuration);
    void StartAnimatingInternal();
    void Stop();
    bool SetCurrentAnimation(TouchControlAnimationType newType);

    bool Animating() const { return animating; }
    const TouchControlAnimation* CurrentAnimation() const { return currentAnimation; }

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void HandleControlCreated();
    engine::Transform* ControlTransform() const;

    std::map<TouchControlAnimationType, TouchControlAnimation> animations;
    const TouchControlAnimation* currentAnimation = nullptr;
    engine::Ref<engine::Component> control;
    bool isInitialized = false;
    bool animating = false;
    bool looping = false;
    float animationTimer = 0.0f;
    float overallTimer = 0.0f;
    engine::Vector3 initialScale = engine::Vector3::One();

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
