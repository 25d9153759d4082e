/*
 * Turns animation requests into cross-fades on the dog model's player. Requests come into one
 * handler by two ways: from the dog's own DogRirCollider, and from WorldState's static event,
 * which reaches every dog subscribed to it. Start finds the player and subscribes to both;
 * OnDestroy takes both subscriptions back.
 */
#include "game/level/hazards/DogAnimation.h"

#include "engine/animation/AnimationState.h"
#include "engine/core/Logger.h"
#include "engine/registry/TypeBuilder.h"
#include "game/common/Extensions.h"
#include "game/flow/director/WorldState.h"
#include "game/level/hazards/DogRirCollider.h"

namespace {
using DogAnimationHandler = engine::Delegate<engine::Object*, const PlayDogAnimationEventArgs&>;

engine::Animation* FindDogPlayer(engine::Transform* dog) {
    return Extensions::GetComponentInChild<engine::Animation>(dog, DogAnimation::MODEL_PATH);
}
}  // namespace

void DogAnimation::Start() {
    cachedDogAni = FindDogPlayer(Transform());
    // The speed is set on the clip's state, once, so the handler can fade to the walk later
    // without passing a speed.
    if (!cachedDogAni) engine::Logger::Warning("Dog " + GameObject()->name + " has no player at " + MODEL_PATH + ".");
    else if (engine::AnimationState* walk = cachedDogAni->GetState("DogWalk")) walk->speed = runSpeedFactor;
    trigger = GameObject()->GetComponentInChildren<DogRirCollider>();
    if (trigger) trigger->PlayDogAnimation.Subscribe(DogAnimationHandler(this, &DogAnimation::AnimationEventHandler));
    WorldState::PlayDogAnimation.Subscribe(DogAnimationHandler(this, &DogAnimation::AnimationEventHandler));
}

void DogAnimation::OnDestroy() {
    // A fresh delegate removes the old one because it names the same object and method as in
    // Start. WorldState's event is static and can outlive the dog, so this must not be skipped.
    WorldState::PlayDogAnimation.Unsubscribe(DogAnimationHandler(this, &DogAnimation::AnimationEventHandler));
    if (trigger) trigger->PlayDogAnimation.Unsubscribe(DogAnimationHandler(this, &DogAnimation::AnimationEventHandler));
}

void DogAnimation::AnimationEventHandler(engine::Object*, const PlayDogAnimationEventArgs& request) {
    // The player is looked for again on the same path it was first found on; a dog without one stays still.
    if (!cachedDogAni) cachedDogAni = FindDogPlayer(Transform());
    if (!cachedDogAni) return;
    using Type = PlayDogAnimationEventArgs::AnimationType;
    // Running fades to the walk clip, as there is no separate running clip. A value outside these
    // three cases leaves the current clip playing.
    switch (request.AniToPlay()) {
        case Type::Barking: cachedDogAni->CrossFade("DogBark", fadeLengthBarking); break;
        case Type::Running: cachedDogAni->CrossFade("DogWalk", fadeLengthRunning); break;
        case Type::Idle: cachedDogAni->CrossFade("DogIdle", fadeLengthIdle); break;
    }
}

void DogAnimation::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<DogAnimation, Script>("DogAnimation")
        .Field("runSpeedFactor", &DogAnimation::runSpeedFactor)
        .Field("fadeLengthIdle", &DogAnimation::fadeLengthIdle)
        .Field("fadeLengthBarking", &DogAnimation::fadeLengthBarking)
        .Field("fadeLengthRunning", &DogAnimation::fadeLengthRunning);
}
