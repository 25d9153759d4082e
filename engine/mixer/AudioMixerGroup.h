#pragma once

#include "engine/core/Object.h"

namespace engine {

class AudioMixer;
class TypeRegistry;

// A group of a mixer: the sources routed to it play at its volume and at the volumes of the groups above it. Made
// and owned by its mixer.
class AudioMixerGroup : public Object {
public:
    AudioMixer* Mixer() const { return mixer_; }
    // Null for the mixer's master group.
    AudioMixerGroup* Parent() const;
    int Index() const { return index_; }
    // The linear gain of this group and every group above it, at the audio clock's time.
    float Gain() const;

    static void RegisterType(TypeRegistry& registry);

private:
    friend class AudioMixer;
    AudioMixer* mixer_ = nullptr;
    int index_ = -1;
};

}  // namespace engine
