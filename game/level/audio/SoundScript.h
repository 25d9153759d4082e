#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/characters/walker/WalkerMechanisms.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

// Plays one clip drawn at random from its list (the sleepwalker's collision sounds).
class SoundScript : public Script, public IWalkerBumpSound {
public:
    std::vector<engine::Ref<engine::AudioClip>> audioClips;
    engine::Ref<engine::AudioSource> audioSource;

    void Start() override;
    // The clip it started, or null when it has no clips, no source, or the source is still playing.
    engine::AudioClip* PlayRandom();
    engine::AudioClip* PlayBumpSound() override { return PlayRandom(); }
    static void RegisterType(engine::TypeRegistry& registry);
};
