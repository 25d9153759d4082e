#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

// The dog's voice, called by the events of its clips: a bark, and now and then a growling bark.
class DogSoundHandler : public Script {
public:
    engine::Ref<engine::AudioClip> dogBarkSound;
    std::vector<engine::Ref<engine::AudioClip>> dogGurrBarkSounds;
    engine::Ref<engine::AudioSource> audioSource;

    void Start() override;
    // A bark, unless the dog is already making a sound.
    void PlayBarkSound();
    // One of the growling barks, or silence in one draw out of one more than there are clips.
    void PlayGurrBarkSound();
    static void RegisterType(engine::TypeRegistry& registry);
};
