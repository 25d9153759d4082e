#pragma once

#include <random>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

// A mussel's clicks, called by its clips' events.
class MusselSounds : public Script {
public:
    std::vector<engine::Ref<engine::AudioClip>> musselSounds;
    std::mt19937 random;

    // Plays one of the clips, drawn uniformly.
    void PlayRandomSound();

    void Awake() override;
    static void RegisterType(engine::TypeRegistry& registry);
};
