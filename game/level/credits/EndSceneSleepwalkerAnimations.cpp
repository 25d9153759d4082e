/*
 * Answers the credits state machine's animation requests with the credits' own clips. Requests
 * arrive through the static PlayAnimation event, and HandleOwnWay takes three types itself and
 * leaves the others to SleepwalkerAnimations. Respawned works the other way round, pausing the
 * state machine from here.
 */
#include "game/level/credits/EndSceneSleepwalkerAnimations.h"

#include "engine/registry/TypeBuilder.h"
#include "game/level/credits/EndSceneSleepwalkerState.h"

using AnimationType = PlayRirAnimationEventArgs::AnimationType;

EndSceneSleepwalkerAnimations::EndSceneSleepwalkerAnimations() {
    fadeLengthIdle = 0.1f;
    fadeLengthColliding = 0.1f;
    fadeLengthCollideWalk = 0.8f;
}

void EndSceneSleepwalkerAnimations::Awake() {
    // The base Awake precedes the speed change because that change needs cachedRirAni.
    SleepwalkerAnimations::Awake();
    if (cachedRirAni)
        if (engine::AnimationState* walk = cachedRirAni->GetState("RirWalk")) walk->speed = WalkAnimationSpeed;
}

void EndSceneSleepwalkerAnimations::SubscribeStateMachine(const Handler& handler) {
    // The state machine's Awake empties this event, so a subscription made before it would be
    // lost.
    EndSceneSleepwalkerState::PlayAnimation.Subscribe(handler);
}

bool EndSceneSleepwalkerAnimations::HandleOwnWay(AnimationType type) {
    switch (type) {
        case AnimationType::FallingToDeath:
            fallToDeath = true;
            CrossFade("RirWakeUpFall", fadeLengthFallToDeath);
            if (engine::Rigidbody* body = Rigidbody()) body->SetIsKinematic(true);
            return true;
        case AnimationType::RespawnLanding: return true;
        case AnimationType::Landing:
            CrossFade("RirRespawnLand01", 0.1f);
            // Idle is recorded as the target animation while the landing clip fades in over 0.1.
            targetAnimation = AnimationType::Idle;
            return true;
        default: return false;
    }
}

void EndSceneSleepwalkerAnimations::Respawned() {
    EndSceneSleepwalkerState::SetPause(pauseAfterRespawn);
    EndSceneSleepwalkerState::SetState(SleepwalkerState::State::Idle);
    // Played after the pause is set, so an Idle request raised by SetPause comes before this clip.
    if (cachedRirAni) cachedRirAni->Play("RirRespawnFall01");
}

void EndSceneSleepwalkerAnimations::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<EndSceneSleepwalkerAnimations, SleepwalkerAnimations>("EndSceneSleepwalkerAnimations")
        .Field("WalkAnimationSpeed", &EndSceneSleepwalkerAnimations::WalkAnimationSpeed);
}
