/*
 * Cross-fades two sources by moving t toward targetT and deriving both volumes from the eased
 * value. A new target enables the component, and Update disables it again on arrival.
 */
#include "game/level/audio/AudioSourceTransition.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/registry/TypeBuilder.h"

void AudioSourceTransition::SetTargetT(float value) {
    // Asking again for the current target does not wake a finished fade.
    if (value == targetT) return;
    targetT = value;
    SetEnabled(true);
}

::Interpolation AudioSourceTransition::CurrentInterpolation() const {
    // The direction follows from t and targetT: from 0.3 toward 1 the destination curve applies,
    // toward 0 the origin curve. Duration() chooses the same way.
    return t <= targetT ? transitionToDestinationInterpolation : transitionToOriginInterpolation;
}

float AudioSourceTransition::Duration() const {
    return t <= targetT ? transitionToDestinationDuration : transitionToOriginDuration;
}

void AudioSourceTransition::Update() {
    const float duration = Duration();
    // The duration covers the full way from 0 to 1: with 2 seconds, going from 0.5 to 1 takes 1
    // second. A duration of zero jumps to the target and avoids the division.
    t = duration > 0.0f ? engine::Mathf::MoveTowards(t, targetT, engine::Time::DeltaTime() / duration) : targetT;
    const float v = Interpolate::Get(t, CurrentInterpolation());
    if (destination) destination->volume = v;
    if (origin) origin->volume = 1.0f - v;
    // Exact comparison works because MoveTowards returns the target itself once it is within one
    // step.
    if (t == targetT) SetEnabled(false);
}

void AudioSourceTransition::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<AudioSourceTransition, Behaviour>("AudioSourceTransition")
        .Field("origin", &AudioSourceTransition::origin)
        .Field("destination", &AudioSourceTransition::destination)
        .Field("transitionToOriginDuration", &AudioSourceTransition::transitionToOriginDuration)
        .Field("transitionToDestinationDuration", &AudioSourceTransition::transitionToDestinationDuration)
        .Method("TransitionToOrigin", &AudioSourceTransition::TransitionToOrigin)
        .Method("TransitionToDestination", &AudioSourceTransition::TransitionToDestination);
}
