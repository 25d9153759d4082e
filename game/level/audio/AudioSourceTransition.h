/*
 * Declares a cross-fade driven by one position, t, where 0 is the origin's end and 1 the
 * destination's. Each direction has its own duration and easing.
 */
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/common/Interpolate.h"

namespace engine {
class TypeRegistry;
}

// An eased cross-fade between two audio sources, run while the component is enabled.
class AudioSourceTransition : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> origin;
    // Either source may be empty; the other is still faded.
    engine::Ref<engine::AudioSource> destination;
    Interpolation transitionToOriginInterpolation = Interpolation::Linear;
    Interpolation transitionToDestinationInterpolation = Interpolation::Linear;
    float transitionToOriginDuration = 1.0f;
    float transitionToDestinationDuration = 1.0f;
    // Kept when the target changes, so a reversed fade continues from where it stands.
    float t = 0.0f;

    float TargetT() const { return targetT; }
    void SetTargetT(float value);
    void TransitionToOrigin() { SetTargetT(0.0f); }
    void TransitionToDestination() { SetTargetT(1.0f); }
    ::Interpolation CurrentInterpolation() const;
    float Duration() const;
    float Speed() const { return 1.0f / Duration(); }

    void Update() override;

private:
    // Equals t by default, so a first update applies the volumes once and disables the component.
    float targetT = 0.0f;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
