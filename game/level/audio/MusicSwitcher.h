#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "game/level/audio/WorldMusicPlayer.h"

namespace engine {
class TypeRegistry;
}

// Switches the level's music once, when the creature walks into its trigger.
class MusicSwitcher : public engine::Behaviour {
public:
    engine::Ref<engine::AudioClip> newMusic;
    bool hasBeenTriggered = false;

    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;

private:
    engine::Ref<WorldMusicPlayer> music;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
