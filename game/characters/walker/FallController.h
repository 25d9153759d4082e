#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "game/characters/walker/PlayRirAnimationEventArgs.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

class EntityMovement;

// Looks for ground below the sleepwalker every physics step. Without ground he stops, slides to his cell's centre
// and falls; when no ground turns up at all, the fall is fatal and the animation hub takes over.
class FallController : public Script {
public:
    static constexpr float SLIDE_SPEED = 1.1f;
    // The landing test: a short ray a little below the bottom of the ground marker.
    static constexpr float LANDING_RAY_DROP = 0.43f;
    static constexpr float LANDING_RAY_LENGTH = 0.1f;

    engine::Ref<engine::AudioSource> wakeUpSoundSource;
    std::vector<engine::Ref<engine::AudioClip>> wakeUpSounds;
    float fallDistanceCheck = 10.0f;
    float deathDelay = 0.0f;
    float deathTimerStart = 0.0f;
    engine::Vector3 bottomOrigin;
    int layerMask = static_cast<int>(0xa5f7e7fbu);
    engine::Vector2 snapStartPos;
    engine::Vector2 snapEndPos;
    float snapLerpT = 0.0f;
    bool FreeFall = false;

    // FallingToDeath (no sender) and RespawnLanding (sender: the controller).
    static inline engine::EventHandler<PlayRirAnimationEventArgs> PlayAnimation;
    // Back to the start-up values; every new runtime runs it (game/GameStatics.cpp).
    static void ResetStatics();

    engine::Transform* ColliderTransform();
    engine::Bounds ColliderBounds() const { return colliderBounds; }

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void ComputeBottomOrigin();
    void FallCheck();

    engine::Ref<engine::Transform> colliderTransform;
    engine::Bounds colliderBounds;
    engine::Ref<EntityMovement> cachedEntityMovement;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
