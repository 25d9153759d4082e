/*
 * Declares a footstep player that draws a clip and a pitch for each step.
 */
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

// Footsteps from animation events.
class AnimationEvents : public Script {
public:
    // While both limits are equal, the pitch does not vary.
    float pitchMinimum = 1.0f;
    float pitchMaximum = 1.0f;
    std::vector<engine::Ref<engine::AudioClip>> steps;

    void PlayStepSound();
    static void RegisterType(engine::TypeRegistry& registry);
};
