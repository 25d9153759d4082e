/*
 * Plays a random footstep clip at a random pitch. The method is registered by name, which lets an
 * animation event call it.
 */
#include "game/level/audio/AnimationEvents.h"

#include "engine/platform/Random.h"
#include "engine/registry/TypeBuilder.h"
#include "game/common/Extensions.h"

void AnimationEvents::PlayStepSound() {
    engine::AudioSource* source = Audio();
    // Disabling the source is enough to silence the steps.
    if (!source || !source->Enabled() || steps.empty()) return;
    // Clip and pitch are set on the one source before Play, so each step overwrites the settings
    // of the last.
    source->clip = Extensions::GetRandomElement(steps);
    source->pitch = engine::Random::Range(pitchMinimum, pitchMaximum);
    source->Play();
}

void AnimationEvents::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<AnimationEvents, Script>("AnimationEvents")
        .Field("pitchMinimum", &AnimationEvents::pitchMinimum)
        .Field("pitchMaximum", &AnimationEvents::pitchMaximum)
        .Field("steps", &AnimationEvents::steps)
        .Method("PlayStepSound", &AnimationEvents::PlayStepSound);
}
