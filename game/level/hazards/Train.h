#pragma once

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "engine/rendering/frame/Renderer.h"
#include "game/characters/walker/PlayRirAnimationEventArgs.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

class LightRirCollider;
class PlayTrainSoundEventArgs;
class RailRirCollider;
class RailsEnteredEventArgs;

// A request to the whale's animation player.
class WhaleAnimationEventArgs {
public:
    enum class AnimationType : int { WhaleIdle = 0, WhaleDrive = 1 };

    explicit WhaleAnimationEventArgs(AnimationType aniToPlay) : aniToPlay(aniToPlay) {}
    AnimationType AniToPlay() const { return aniToPlay; }

private:
    AnimationType aniToPlay;
};

// The whale train: a kinematic body that runs along its rails from the start point to the end point. It shows
// itself once after the level starts, then waits hidden at the end; when the sleepwalker steps onto the rails it
// is sent again from a few seconds' travel before him, runs him over and brakes to rest where it hit him.
class Train : public Script {
public:
    static inline engine::EventHandler<PlayRirAnimationEventArgs> PlaySleepwalkerAnimation;
    // Back to the start-up values; every new runtime runs it (game/GameStatics.cpp).
    static void ResetStatics();
    engine::EventHandler<WhaleAnimationEventArgs> PlayWhaleAnimation;

    engine::Ref<engine::AudioSource> brakeSoundSource;
    engine::Ref<engine::AudioSource> whistleSoundSource;
    engine::Ref<engine::AudioSource> trainAudioSource;
    float trainAudioStartVolume = 1.0f;
    float fadeinSpeed = 0.2f;
    float fadeoutSpeed = 1.0f;
    float trainVolume = 0.0f;
    float presentationDelay = 4.0f;
    float hitDelay = 3.0f;
    float speed = 60.0f;
    float brakeLength = 20.0f;
    engine::Ref<engine::Transform> startPoint;
    engine::Ref<engine::Transform> endPoint;
    engine::Vector3 direction;
    bool running = false;
    bool braking = false;
    float lastDistance = 0.0f;
    float delayUntil = 0.0f;
    float brakingSpeed = 0.0f;
    engine::Vector3 brakeOrigin;
    std::vector<engine::Ref<engine::Renderer>> renderers;

    // Called by the train's contact notifier with the collider it touched.
    void HitSleepwalker(engine::Collider* other);
    void ExecuteTrain(engine::Object* sender, const RailsEnteredEventArgs& args);
    void TrainSound(engine::Object* sender, const PlayTrainSoundEventArgs& args);
    // Where a run sent for a sleepwalker at `position` starts: `hitDelay` seconds of travel before his point on
    // the rails.
    engine::Vector3 RestartPosition(const engine::Vector3& position) const;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;

private:
    void StartTrain(const engine::Vector3& position);
    void StopTrain();
    void MoveTrain();
    void Brake();
    void MoveBy(const engine::Vector3& offset);
    void PlaceAt(const engine::Vector3& position);
    void SetRenderersEnabled(bool enabled);
    void RaiseWhaleAnimation(WhaleAnimationEventArgs::AnimationType type);
    engine::Ref<RailRirCollider> rails;
    std::vector<engine::Ref<LightRirCollider>> lights;
    bool hit = false;
    bool ready = false;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
