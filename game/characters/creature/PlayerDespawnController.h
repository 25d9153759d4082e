#pragma once

#include "engine/audio/AudioSource.h"
#include "game/common/JumpParabola.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

class PlayerInteraction;

// The creature's exit once the sleepwalker is in bed: a jump onto his head, after which it is gone.
class PlayerDespawnController : public Script {
public:
    float spawAniSpeed = 1.0f;
    float jumpHeight = 2.0f;
    engine::Ref<engine::Transform> target;
    engine::Vector3 start;
    engine::Vector3 end;
    JumpParabola arc;
    float t = 0.0f;
    bool initJump = false;
    bool playerDespawned = false;
    engine::Ref<PlayerInteraction> playerInteraction;
    engine::Ref<engine::AudioSource> despawnSound;
    bool despawnSoundPlayed = false;

    void Awake() override;
    void Update() override;
    static void RegisterType(engine::TypeRegistry& registry);
};
