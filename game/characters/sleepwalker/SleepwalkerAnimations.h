#pragma once

#include <limits>

#include "engine/animation/Animation.h"
#include "engine/audio/AudioSource.h"
#include "game/characters/walker/PlayRirAnimationEventArgs.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

class FallController;

// The sleepwalker's animation hub: every request for one of his animations comes here and plays its clip on his
// model. It also runs what follows a wake-up: the end of the level some seconds after a dog, an alarm clock, an
// unsafe landing or a train, and the drop and respawn after a fall into the void.
class SleepwalkerAnimations : public Script {
public:
    using AnimationType = PlayRirAnimationEventArgs::AnimationType;

    engine::Ref<engine::AudioSource> hitbyTrainSource;
    float fadeLengthIdle = 1.0f;
    float fadeLengthColliding = 0.05f;
    float fadeLengthWalking = 0.5f;
    float fadeLengthFallToDeath = 3.0f;
    float fadeLengthFallOnBed = 0.3f;
    float fadeLengthDeathByDog = 0.1f;
    float fadeLengthActivateBed = 0.1f;
    float fadeLengthCollideWalk = 0.6f;
    float fadeLengthRirTrainStopLeft = 0.6f;
    float fadeLengthRirTrainStopRight = 0.6f;
    float fallDelay = 3.0f;
    float dogDeathDelay = 3.0f;
    float whaleDeathDelay = 3.0f;
    float fallTime = 0.0f;
    float respawnTime = 0.0f;
    float dogDeathTime = 0.0f;
    float whaleDeathTime = 0.0f;
    engine::Ref<engine::Animation> cachedRirAni;
    engine::Ref<engine::Animation> cachedBedAni;
    bool fallToDeath = false;
    bool fallInitiated = false;
    bool dogDeath = false;
    bool whaleDeath = false;
    bool manHoleDeath = false;
    float timeToRespawn = 3.0f;
    float pauseAfterRespawn = 4.0f;
    bool bedAnimationStarted = false;
    engine::Ref<FallController> fallcontroller;
    engine::Ref<engine::AudioSource> FallDownAudioSource;
    engine::Ref<engine::AudioSource> RirIsBackSource;
    float fallDownAudioSourceStartVolume = 1.0f;
    AnimationType targetAnimation = static_cast<AnimationType>(std::numeric_limits<int>::max());

    void AnimationEventHandler(engine::Object* sender, const PlayRirAnimationEventArgs& request);
    void PlayRirIsBack();

    void Awake() override;
    void Start() override;
    void Update() override;

protected:
    using Handler = engine::Delegate<engine::Object*, const PlayRirAnimationEventArgs&>;
    // Where the credits scene's hub (EndSceneSleepwalkerAnimations) differs: the state machine it hears, the
    // requests it handles its own way (true: handled), and what follows a respawn.
    virtual void SubscribeStateMachine(const Handler& handler);
    virtual bool HandleOwnWay(AnimationType /*type*/) { return false; }
    virtual void Respawned();
    virtual bool FreeFallOnRespawn() const { return true; }
    void CrossFade(const char* clip, float fade);

private:
    void Respawn();

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
