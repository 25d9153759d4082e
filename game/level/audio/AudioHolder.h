#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace engine {
class TypeRegistry;
}

// Plays a clip once on an object that outlives the scene change until the clip has played.
class AudioHolder : public engine::Behaviour {
public:
    float fadeoutSpeed = 6.0f;
    bool fadeOtherSounds = false;
    int startingScene = -1;

    void PlayClipOnce(engine::AudioClip* clip) { PlayClipOnce(clip, false); }
    void PlayClipOnce(engine::AudioClip* clip, bool fadeOthers);
    void Start() override;
    void Update() override;

private:
    std::vector<engine::Ref<engine::AudioSource>> audioSources;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
