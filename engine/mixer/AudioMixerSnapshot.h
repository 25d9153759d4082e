#pragma once

#include "engine/core/Object.h"

namespace engine {

class AudioMixer;
class TypeRegistry;

// A stored set of a mixer's values (its groups' volumes and its parameters). Made and owned by its mixer.
class AudioMixerSnapshot : public Object {
public:
    AudioMixer* Mixer() const { return mixer_; }
    int Index() const { return index_; }
    // Moves the mixer to this snapshot over `timeToReach` seconds of the audio clock.
    void TransitionTo(float timeToReach);

    static void RegisterType(TypeRegistry& registry);

private:
    friend class AudioMixer;
    AudioMixer* mixer_ = nullptr;
    int index_ = -1;
};

}  // namespace engine
