/*
 * Turns animation requests from many sources into the sleepwalker's clips and runs what follows a
 * death. Start subscribes one handler to the walker, the state machine, the falls, the rails, the
 * trains, the bed, the dogs and the clocks. The handler starts a clip and, for an ending, sets a
 * flag; Update reads the flags each frame and runs their timers. A fall leads back to the spawn
 * marker unless a manhole took him, while a dog, a deadly landing or a train hit leads to
 * GameOver.
 */
#include "game/characters/sleepwalker/SleepwalkerAnimations.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/registry/TypeBuilder.h"
#include "game/characters/route/SleepwalkerFootprints.h"
#include "game/characters/sleepwalker/GoalTrigger.h"
#include "game/characters/sleepwalker/SleepwalkerState.h"
#include "game/characters/walker/EntityMovement.h"
#include "game/characters/walker/FallController.h"
#include "game/common/Extensions.h"
#include "game/flow/director/WorldState.h"
#include "game/level/audio/SoundHandler2D.h"
#include "game/level/hazards/ClockRirCollider.h"
#include "game/level/hazards/DogRirCollider.h"
#include "game/level/hazards/RailRirCollider.h"
#include "game/level/hazards/Train.h"
#include "game/level/hazards/TrainWhale.h"

using engine::Vector3;

namespace {

// Gives null when the object or its Animation is missing, so users of the result must check it.
engine::Animation* AnimationOf(const char* objectName) {
    engine::GameObject* o = engine::GameObject::Find(objectName);
    return o ? o->GetComponent<engine::Animation>() : nullptr;
}

constexpr float RESPAWN_HEIGHT = 20.0f;
constexpr float LANDING_FADE = 0.1f;
constexpr float WAKE_UP_REPEAT_FADE = 1.0f;

}  // namespace

void SleepwalkerAnimations::Awake() {
    cachedRirAni = AnimationOf("rir-animated");
    cachedBedAni = AnimationOf("BedModel05");
    fallcontroller = GameObject()->GetComponentInChildren<FallController>(true);
    // Kept because Update sets this volume again before it plays the falling sound.
    if (FallDownAudioSource) fallDownAudioSourceStartVolume = FallDownAudioSource->volume;
}

void SleepwalkerAnimations::SubscribeStateMachine(const Handler& handler) {
    SleepwalkerState::PlayAnimation.Subscribe(handler);
}

void SleepwalkerAnimations::Start() {
    // One handler serves all sources, so the check for repeats in AnimationEventHandler works
    // across them.
    const Handler handler(this, &SleepwalkerAnimations::AnimationEventHandler);
    if (auto* walker = GameObject()->GetComponent<EntityMovement>()) walker->PlayAnimation.Subscribe(handler);
    SubscribeStateMachine(handler);
    FallController::PlayAnimation.Subscribe(handler);
    RailRirCollider::PlayAnimation.Subscribe(handler);
    Train::PlaySleepwalkerAnimation.Subscribe(handler);
    if (engine::GameObject* bed = engine::GameObject::Find("Bed"))
        if (auto* goal = bed->GetComponent<GoalTrigger>()) goal->PlayAnimation.Subscribe(handler);
    // The tag alone is not enough: an object tagged Dog but named otherwise is passed over, and so
    // with the clocks below.
    for (engine::GameObject* dog : engine::GameObject::FindGameObjectsWithTag("Dog"))
        if (dog->name == "Dog")
            if (auto* trigger = dog->GetComponentInChildren<DogRirCollider>())
                trigger->PlayRirAnimation.Subscribe(handler);
    for (engine::GameObject* clock : engine::GameObject::FindGameObjectsWithTag("WheelClock")) {
        if (clock->name != "WheelClock") continue;
        // A clock's trigger sits on this child, not on the clock itself; a clock without it is
        // skipped.
        engine::Transform* detect = Extensions::GetChild(clock->GetTransform(), "Detectbob");
        if (auto* trigger = detect ? detect->GetGameObject()->GetComponent<ClockRirCollider>() : nullptr)
            trigger->PlayRirAnimation.Subscribe(handler);
    }
    for (engine::GameObject* whale : engine::GameObject::FindGameObjectsWithTag("Whale"))
        if (auto* train = whale->GetComponent<TrainWhale>()) train->PlayRirAnimation.Subscribe(handler);
}

// Does not check the player; callers must have done so, as AnimationEventHandler does at its top.
void SleepwalkerAnimations::CrossFade(const char* clip, float fade) { cachedRirAni->CrossFade(clip, fade); }

void SleepwalkerAnimations::AnimationEventHandler(engine::Object*, const PlayRirAnimationEventArgs& request) {
    // A repeated request (two sources, or one source twice) plays its clip once.
    if (request.AniToPlay == targetAnimation || !cachedRirAni) return;
    // Set before HandleOwnWay, so a request handled there also counts as the last one. When that
    // returns true, the clips below are skipped.
    targetAnimation = request.AniToPlay;
    if (HandleOwnWay(request.AniToPlay)) return;
    engine::Animation* rir = cachedRirAni.Get();
    switch (request.AniToPlay) {
        case AnimationType::Idle:
            if (!rir->IsPlaying("RirIdle")) CrossFade("RirIdle", fadeLengthIdle);
            break;
        case AnimationType::Walking: CrossFade("RirWalk", fadeLengthWalking); break;
        case AnimationType::Colliding:
            CrossFade("RirColliding", fadeLengthColliding);
            rir->CrossFadeQueued("RirWalk", fadeLengthCollideWalk);
            // The walk is already queued behind the bump. With Walking as the target, a Walking
            // request that follows is dropped as a repeat and does not cut the bump short, while a
            // second Colliding differs from the target and plays again.
            targetAnimation = AnimationType::Walking;
            break;
        case AnimationType::FallingToDeath:
            fallToDeath = true;
            CrossFade("RirWakeUpFall", fadeLengthFallToDeath);
            if (engine::Rigidbody* body = Rigidbody()) {
                // Holds him in place while he wakes up: a kinematic body does not fall, even with
                // gravity on. Update lifts this when the drop begins.
                body->SetIsKinematic(true);
                body->SetUseGravity(true);
            }
            break;
        // An unsafe landing wakes him as a dog does, and the level ends the same way.
        case AnimationType::JumpedToDeath:
        case AnimationType::DeathByDog:
            CrossFade("RirWakeUpDog", fadeLengthDeathByDog);
            dogDeath = true;
            break;
        case AnimationType::FallOnBed:
            CrossFade("RirFallOnBed", fadeLengthFallOnBed);
            bedAnimationStarted = true;
            break;
        case AnimationType::TrainStopLeft: CrossFade("RirTrainStopLeft", fadeLengthRirTrainStopLeft); break;
        case AnimationType::TrainStopRight: CrossFade("RirTrainStopRight", fadeLengthRirTrainStopRight); break;
        case AnimationType::TrainHitLeft:
        case AnimationType::TrainHitRight:
            // Played without a fade, unlike the other clips here, so the hit shows at once. The
            // flag then starts the same timer for either side.
            rir->Play(request.AniToPlay == AnimationType::TrainHitLeft ? "RirTrainHitLeft" : "RirTrainHitRight");
            if (hitbyTrainSource) hitbyTrainSource->Play();
            whaleDeath = true;
            break;
        // Has no clip; the flag's use is to keep Update from bringing him back after the fall.
        case AnimationType::DeathByManHole: manHoleDeath = true; break;
        case AnimationType::RespawnLanding:
            if (!rir->IsPlaying("RirRespawnLand")) CrossFade("RirRespawnLand", LANDING_FADE);
            break;
        case AnimationType::Landing: CrossFade("RirLand", LANDING_FADE); break;
    }
}

void SleepwalkerAnimations::PlayRirIsBack() {
    if (RirIsBackSource) RirIsBackSource->Play();
}

void SleepwalkerAnimations::Update() {
    const float now = engine::Time::Now();
    if (bedAnimationStarted && cachedBedAni) cachedBedAni->CrossFade("BedDeforming", fadeLengthActivateBed);
    if (fallToDeath) {
        if (engine::AudioSource* first = GameObject()->GetComponent<engine::AudioSource>()) first->Pause();
        // Zero means that the timer has not started, here and for the two death timers below.
        if (fallTime == 0.0f) fallTime = now;
        engine::Animation* rir = cachedRirAni.Get();
        // The drop waits for the wake-up clip to end, even when fallDelay is over sooner.
        // Returning here also holds up the respawn and death timers below.
        if (rir && rir->IsPlaying("RirWakeUpFall")) return;
        if (rir && !rir->IsPlaying("RirWakeUpFallRepeat")) rir->CrossFade("RirWakeUpFallRepeat", WAKE_UP_REPEAT_FADE);
        // fallToDeath stays set until the respawn, so fallInitiated is what makes the release
        // happen once per fall.
        if (now >= fallTime + fallDelay && !fallInitiated) {
            if (engine::Rigidbody* body = Rigidbody()) {
                body->SetIsKinematic(false);
                body->WakeUp();
            }
            SoundHandler2D::SetAudioVolume(FallDownAudioSource.Get(), fallDownAudioSourceStartVolume);
            if (FallDownAudioSource) FallDownAudioSource->Play();
            fallTime = 0.0f;
            fallInitiated = true;
            // The respawn counts from the release, not from the request. With a fallDelay of 2, a
            // timeToRespawn of 3 and a short wake-up clip, a fall first seen at 10 drops him at 12
            // and brings him back at 15.
            respawnTime = now;
        }
    }
    if (fallInitiated && now >= respawnTime + timeToRespawn && !manHoleDeath) Respawn();
    if (dogDeath) {
        // Takes the time on the first frame that sees the flag, so the delay runs from there.
        if (dogDeathTime == 0.0f) dogDeathTime = now;
        if (now >= dogDeathTime + dogDeathDelay) WorldState::SetState(WorldState::State::GameOver);
    }
    if (whaleDeath) {
        if (whaleDeathTime == 0.0f) whaleDeathTime = now;
        if (now >= whaleDeathTime + whaleDeathDelay) WorldState::SetState(WorldState::State::GameOver);
    }
}

// Puts him above the marker and clears the fall. Without a marker nothing is changed, so
// fallInitiated stays set and Update tries again next frame.
void SleepwalkerAnimations::Respawn() {
    engine::GameObject* marker = engine::GameObject::Find("SleepwalkerSpawnpoint");
    if (!marker) return;  // nowhere to come back to
    WorldState::SetSubState(WorldState::SubState::None);
    if (FallController* fall = fallcontroller.Get()) {
        fall->snapLerpT = 0.0f;
        if (FreeFallOnRespawn()) fall->FreeFall = true;
    }
    // All three go back together so that the next fall starts with a fresh timer and can be
    // released again.
    fallToDeath = false;
    fallInitiated = false;
    fallTime = 0.0f;
    engine::Transform* self = Transform();
    // He comes back by falling in: a marker at height 1 puts him at 21.
    self->SetPosition(marker->GetTransform()->Position() + Vector3(0, RESPAWN_HEIGHT, 0));
    if (auto* walker = GameObject()->GetComponent<EntityMovement>()) {
        // The direction is set first because the next line reads it back from the walker to turn
        // him.
        walker->SetMoveDirection(marker->GetTransform()->Forward());
        self->LookAt(self->Position() + walker->MoveDirection(), Vector3::Up());
    }
    // Without this he would keep the speed gathered in the deadly fall.
    if (engine::Rigidbody* body = Rigidbody()) body->SetVelocity(Vector3::Zero());
    Extensions::SnapWholePosition(self, Rigidbody());
    Respawned();
    // Ends a danger still standing from the way that led to the fall, so that listeners hear of
    // it.
    if (auto* footprints = GameObject()->GetComponent<SleepwalkerFootprints>()) footprints->SetInDanger(false);
}

void SleepwalkerAnimations::Respawned() {
    // The wake-up held his own sound; he is back, so it goes on.
    if (engine::AudioSource* first = GameObject()->GetComponent<engine::AudioSource>()) first->UnPause();
    PlayRirIsBack();
    SleepwalkerState::SetPause(pauseAfterRespawn);
    SleepwalkerState::SetState(SleepwalkerState::State::Idle);
    // Played after SetState so that it replaces a clip which a request raised by that change may
    // have begun. It goes past the handler, so targetAnimation does not record it.
    if (cachedRirAni) cachedRirAni->Play("RirRespawnFall");
}

void SleepwalkerAnimations::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<SleepwalkerAnimations, Script>("SleepwalkerAnimations")
        .Field("hitbyTrainSource", &SleepwalkerAnimations::hitbyTrainSource)
        .Field("fadeLengthIdle", &SleepwalkerAnimations::fadeLengthIdle)
        .Field("fadeLengthColliding", &SleepwalkerAnimations::fadeLengthColliding)
        .Field("fadeLengthWalking", &SleepwalkerAnimations::fadeLengthWalking)
        .Field("fadeLengthFallToDeath", &SleepwalkerAnimations::fadeLengthFallToDeath)
        .Field("fadeLengthFallOnBed", &SleepwalkerAnimations::fadeLengthFallOnBed)
        .Field("fadeLengthDeathByDog", &SleepwalkerAnimations::fadeLengthDeathByDog)
        .Field("fadeLengthActivateBed", &SleepwalkerAnimations::fadeLengthActivateBed)
        .Field("fadeLengthCollideWalk", &SleepwalkerAnimations::fadeLengthCollideWalk)
        .Field("fadeLengthRirTrainStopLeft", &SleepwalkerAnimations::fadeLengthRirTrainStopLeft)
        .Field("fadeLengthRirTrainStopRight", &SleepwalkerAnimations::fadeLengthRirTrainStopRight)
        .Field("fallDelay", &SleepwalkerAnimations::fallDelay)
        .Field("dogDeathDelay", &SleepwalkerAnimations::dogDeathDelay)
        .Field("whaleDeathDelay", &SleepwalkerAnimations::whaleDeathDelay)
        .Field("timeToRespawn", &SleepwalkerAnimations::timeToRespawn)
        .Field("pauseAfterRespawn", &SleepwalkerAnimations::pauseAfterRespawn)
        .Field("FallDownAudioSource", &SleepwalkerAnimations::FallDownAudioSource)
        .Field("RirIsBackSource", &SleepwalkerAnimations::RirIsBackSource)
        .Method("PlayRirIsBack", &SleepwalkerAnimations::PlayRirIsBack);
}
