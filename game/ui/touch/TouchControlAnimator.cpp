/*
 * Scales a control's transform along a curve, on unscaled time so that it also runs while game
 * time is stopped. Awake indexes the configured animations by type, StartAnimating selects one if
 * its priority allows, Update applies the curve and Stop restores the original scale. That scale
 * is read at the control's first creation notice, and until then no scale is written.
 * currentAnimation points into the animations map, so its entry must stay in place while it plays.
 */
#include "game/ui/touch/TouchControlAnimator.h"

#include <string>

#include "engine/core/Logger.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/registry/TypeBuilder.h"
#include "game/ui/touch/ITouchControlNonAlloc.h"

void TouchControlAnimator::Awake() {
    if (auto* c = GetGameObject()->GetComponent<ITouchControlNonAlloc>()) {
        // The interface is not itself a component, so the cast reaches the component side of the
        // same object, whose transform is used later.
        control = dynamic_cast<engine::Component*>(c);
        c->AddOnControlCreated(engine::Delegate<>(this, &TouchControlAnimator::HandleControlCreated));
    }
    for (const auto& a : animationList) {
        // A curve over no time would divide by zero on every frame.
        if (a.Duration <= 0.0f) {
            engine::Logger::Warning("Touch control animation " + std::to_string(static_cast<int>(a.Type)) + " on '" +
                                    GetGameObject()->name + "' has no duration and is left out.");
            continue;
        }
        animations.emplace(a.Type, a);  // the first of each type wins
    }
}

engine::Transform* TouchControlAnimator::ControlTransform() const {
    return control ? control->GetTransform() : nullptr;
}

void TouchControlAnimator::HandleControlCreated() {
    // Later creations keep the first scale, so a size caught in mid-animation cannot become the
    // new base.
    if (isInitialized) return;
    if (engine::Transform* t = ControlTransform()) initialScale = t->LocalScale();
    isInitialized = true;
}

bool TouchControlAnimator::SetCurrentAnimation(TouchControlAnimationType newType) {
    auto it = animations.find(newType);
    if (it == animations.end()) return false;
    // An equal priority replaces the running animation and a lower one is refused: while 2 plays,
    // another 2 takes over but a 1 does not.
    if (currentAnimation && it->second.Priority < currentAnimation->Priority) return false;
    currentAnimation = &it->second;
    return true;
}

void TouchControlAnimator::StartAnimating(TouchControlAnimationType animationType, bool loopAnimation) {
    if (!SetCurrentAnimation(animationType)) return;
    const float now = engine::Time::UnscaledTime();
    looping = loopAnimation;
    overallTimer = now + currentAnimation->Duration;
    animating = true;
    animationTimer = now;
}

// The type of the second argument selects the overload: a bool sets looping, a float gives the
// total time in seconds. The curve still runs at its own Duration, so 2 seconds with a Duration of
// 0.5 repeats it about four times.
void TouchControlAnimator::StartAnimating(TouchControlAnimationType animationType, float animationDuration) {
    if (!SetCurrentAnimation(animationType)) return;
    const float now = engine::Time::UnscaledTime();
    looping = false;
    overallTimer = now + animationDuration;
    animating = true;
    animationTimer = now;
}

void TouchControlAnimator::StartAnimatingInternal() {
    animating = true;
    animationTimer = engine::Time::UnscaledTime();
}

void TouchControlAnimator::Stop() {
    animating = false;
    if (engine::Transform* t = ControlTransform(); t && isInitialized) t->SetLocalScale(initialScale);
    // Clearing the selection also removes the priority barrier, so an animation of any priority
    // can start next.
    currentAnimation = nullptr;
}

// A disabled component gets no further updates, so the scale is restored here instead of being
// left part-way.
void TouchControlAnimator::OnDisable() { Stop(); }

void TouchControlAnimator::Update() {
    if (!animating || !currentAnimation) return;
    const float now = engine::Time::UnscaledTime();
    if (now >= overallTimer && !looping) {
        Stop();
        return;
    }
    const float duration = currentAnimation->Duration;
    // Starts the next pass at the current time and drops the excess: at 0.52 seconds into a
    // Duration of 0.5, the curve is read at 0, not at 0.04.
    if (now - animationTimer >= duration) animationTimer = now;
    const float scale = currentAnimation->sizeCurve.Evaluate((now - animationTimer) / duration);
    // The curve value multiplies the original scale rather than the current one, so frames do not
    // build on each other.
    if (engine::Transform* t = ControlTransform(); t && isInitialized) t->SetLocalScale(initialScale * scale);
}

void TouchControlAnimation::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<TouchControlAnimation>("TouchControlAnimation")
        .Field("Type", &TouchControlAnimation::Type)
        .Field("Priority", &TouchControlAnimation::Priority)
        .Field("Duration", &TouchControlAnimation::Duration)
        .Field("sizeCurve", &TouchControlAnimation::sizeCurve);
}

void TouchControlAnimator::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<TouchControlAnimator, Behaviour>("TouchControlAnimator")
        .Field("animationList", &TouchControlAnimator::animationList)
        .Method("Stop", &TouchControlAnimator::Stop);
}
