#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

// Sits on a fan's animated pipe and plays a blow sound when the pipe's clip calls for one. The sound comes out
// of the fan itself: the source is on the pipe's grandparent.
class BlowSoundEventHandler : public Script {
public:
    std::vector<engine::Ref<engine::AudioClip>> blowSounds;
    engine::Ref<engine::AudioSource> audioSource;

    void Start() override;
    // Called by the pipe clip's event.
    void PlayBlowSound();
    static void RegisterType(engine::TypeRegistry& registry);
};
