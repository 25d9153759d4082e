/*
 * Starts a move to one snapshot by handing its mixer a blend of that snapshot alone, at weight 1.
 */
#include "engine/mixer/AudioMixerSnapshot.h"

#include "engine/mixer/AudioMixer.h"
#include "engine/registry/TypeRegistry.h"

namespace engine {

void AudioMixerSnapshot::TransitionTo(float timeToReach) {
    if (mixer_) mixer_->TransitionToSnapshots({this}, {1.0f}, timeToReach);
}

void AudioMixerSnapshot::RegisterType(TypeRegistry& registry) {
    registry.Register<AudioMixerSnapshot, Object>("AudioMixerSnapshot");
}

}  // namespace engine
