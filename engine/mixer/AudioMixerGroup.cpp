/*
 * Answers a group's parent and gain by passing its index to its mixer, which holds the tree and
 * the volumes.
 */
#include "engine/mixer/AudioMixerGroup.h"

#include "engine/mixer/AudioMixer.h"
#include "engine/registry/TypeRegistry.h"

namespace engine {

AudioMixerGroup* AudioMixerGroup::Parent() const {
    const int parent = mixer_ ? mixer_->ParentOf(index_) : -1;
    return parent >= 0 ? mixer_->Groups()[static_cast<size_t>(parent)].get() : nullptr;
}

// A group without a mixer leaves the sound unchanged.
float AudioMixerGroup::Gain() const { return mixer_ ? mixer_->GroupGain(index_) : 1.0f; }

void AudioMixerGroup::RegisterType(TypeRegistry& registry) {
    registry.Register<AudioMixerGroup, Object>("AudioMixerGroup");
}

}  // namespace engine
