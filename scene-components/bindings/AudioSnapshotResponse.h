#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class AudioMixer;
class TypeRegistry;
}  // namespace engine

namespace CorvaneCore::Utility {

// Lets scene data move a controlled mixer to a snapshot through the audio manager: `Respond()`, published as
// "Respond" (so a callback list or an invoke-method clip can call it), moves `audioMixer` to its snapshot named
// `snapshot` over `timeToReach` seconds. A name the mixer does not have is an error line and nothing else.
class AudioSnapshotResponse : public engine::Behaviour {
public:
    engine::Ref<engine::AudioMixer> audioMixer;
    std::string snapshot;
    float timeToReach = 1.0f;

    void Respond();

    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore::Utility
