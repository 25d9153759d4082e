#pragma once

#include <string>
#include <vector>

#include "engine/animation/Animation.h"
#include "game/characters/creature/PlayerState.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

// Plays the creature's clips from its body and interacting states: one clip cross-faded at once, more queued
// behind it. While carrying, the two-legged clips take over from the four-legged body clips.
class PlayerAnimationHandler : public engine::Behaviour {
public:
    class AnimationCross {
    public:
        std::string Animation;
        float FadeTime = 0.0f;
        float Speed = 1.0f;
    };

    float idleFadeTime = 0.3f;
    float walkingFadeTime = 0.1f;
    float fallingLongFadeTime = 0.2f;
    float fallingShortFadeTime = 0.1f;
    float despawnFadeTime = 0.5f;
    float landShortFadeTime = 0.0f;
    float landLongFadeTime = 0.3f;
    float longIdleStartFadeTime = 0.3f;
    float longIdleFadeTime = 0.3f;
    float longWalkFadeTime = 0.3f;
    float dropFadeTime = 0.5f;
    float idle2LegsFadeTime = 0.5f;
    float walk2LegsFadeTime = 0.5f;
    float walk4LegsSpeed = 3.1f;
    float walk2LegsSpeed = 2.5f;
    int lastState = -1;
    int lastInteractingState = -1;
    engine::Ref<engine::Transform> shadowCasterTransform;
    engine::Vector3 shadowCasterStartPosition;
    bool moveShadow = false;
    engine::Ref<engine::Animation> playerAnimation;
    PlayerState::State lastFall = PlayerState::State::Idle;

    // The handler of the current scene, or null.
    static PlayerAnimationHandler* Instance() { return instance.Get(); }
    static float SpawnTime;
    // Back to the start-up values; every new runtime runs it (game/GameStatics.cpp).
    static void ResetStatics();
    // The per-frame hand-over from the creature's state; nothing without a handler.
    static void HandleStateChanged();

    void Start() override;
    void Update() override;

private:
    void Handle();
    void BodyClips(PlayerState::State state, PlayerState::State previous);
    void InteractingClips(PlayerState::InteractingState state, PlayerState::State body);
    void Play(const AnimationCross& now, const std::vector<AnimationCross>& queue);
    void ResetShadow();

    static inline engine::Ref<PlayerAnimationHandler> instance;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
