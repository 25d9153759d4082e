/*
 * Handles the contact between a clock and the sleepwalker. Once the checks pass, it sets the
 * sleepwalker's state and the achievement, turns the walker, and then raises the two animation
 * events and plays the sounds. ClockAnimation listens to the clock event and fades to its alarm.
 */
#include "game/level/hazards/ClockRirCollider.h"

#include "engine/core/GameObject.h"
#include "engine/registry/TypeBuilder.h"
#include "game/characters/walker/EntityMovement.h"
#include "game/flow/achievements/AchievementUnlocker.h"
#include "game/flow/director/WorldState.h"
#include "game/level/hazards/HazardContact.h"

void ClockRirCollider::OnTriggerEnter(engine::Collider* other) {
    if (!HazardContact::SleepwalkerExposed() || !HazardContact::IsSleepwalkerRoot(other) ||
        WorldState::CurrentState != WorldState::State::Playing)
        return;
    // Set before the events go out, so their handlers already find the sleepwalker dead.
    SleepwalkerState::SetState(SleepwalkerState::State::Dead);
    AchievementUnlocker::UpdateADogAWhaleAchievement(ADogAWhaleAchievementType::Clock);
    engine::Transform* root = other->GetTransform()->Root();
    if (auto* walker = root->GetGameObject()->GetComponent<EntityMovement>()) {
        // The direction runs from the walker to the clock, with the height removed so that he
        // turns on the level: a clock at (3, 1, 0) and a walker at (1, 0, 0) give (2, 0, 0).
        engine::Vector3 toClock = Transform()->Position() - root->Position();
        toClock.y = 0.0f;
        walker->SetMoveDirection(toClock);
    }
    if (!PlayRirAnimation.Empty())
        PlayRirAnimation.Invoke(nullptr,
                                PlayRirAnimationEventArgs(PlayRirAnimationEventArgs::AnimationType::DeathByDog));
    if (!PlayClockAnimation.Empty())
        PlayClockAnimation.Invoke(nullptr,
                                  PlayClockAnimationEventArgs(PlayClockAnimationEventArgs::ClockAnimation::Alarm));
    // Each sound source is optional, and a missing one does not stop the other.
    if (bellAudioSource) bellAudioSource->Play();
    if (wakeupAudioSource) wakeupAudioSource->Play();
}

void ClockRirCollider::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<ClockRirCollider, Script>("ClockRirCollider")
        .Field("bellAudioSource", &ClockRirCollider::bellAudioSource)
        .Field("wakeupAudioSource", &ClockRirCollider::wakeupAudioSource);
}
