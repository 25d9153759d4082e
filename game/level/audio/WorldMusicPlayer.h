#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

// The level's music: its main piece, a danger layer switched with the level's mood, and the pitch of every level
// sound under fast forward.
class WorldMusicPlayer : public Script {
public:
    engine::Ref<engine::AudioClip> mainMusic;
    engine::Ref<engine::AudioClip> dangerSound;
    float dangerVolume = 1.0f;
    float normalVolume = 1.0f;
    bool playingDanger = false;

    void SwitchMusic(engine::AudioClip* clip);
    void Start() override;
    void Update() override;

private:
    bool audioSourcesFound = false;
    engine::Ref<engine::AudioSource> dangerSource;
    std::vector<engine::Ref<engine::AudioSource>> audioSources;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
