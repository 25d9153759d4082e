/*
 * Ends the sleepwalker's walk when he touches the dog: his state, the achievement, both animation
 * requests and a random waking sound follow from one contact. HazardContact decides first whether
 * the touch counts. Once his state is Dead, further contacts of his other colliders are turned
 * away there.
 */
#include "game/level/hazards/DogRirCollider.h"

#include "engine/platform/Random.h"
#include "engine/registry/TypeBuilder.h"
#include "game/flow/achievements/AchievementUnlocker.h"
#include "game/level/hazards/HazardContact.h"

void DogRirCollider::OnTriggerEnter(engine::Collider* other) {
    if (!HazardContact::SleepwalkerExposed() || !HazardContact::IsSleepwalkerRoot(other)) return;
    SleepwalkerState::SetState(SleepwalkerState::State::Dead);
    AchievementUnlocker::UpdateADogAWhaleAchievement(ADogAWhaleAchievementType::Dog);
    if (!PlayRirAnimation.Empty())
        PlayRirAnimation.Invoke(nullptr,
                                PlayRirAnimationEventArgs(PlayRirAnimationEventArgs::AnimationType::DeathByDog));
    if (!PlayDogAnimation.Empty())
        PlayDogAnimation.Invoke(nullptr, PlayDogAnimationEventArgs(PlayDogAnimationEventArgs::AnimationType::Barking));
    engine::AudioSource* source = Audio();
    // The sound comes last, so a dog without source or clips still wakes him.
    if (!source || wakeUpRirSounds.empty()) return;
    source->clip = wakeUpRirSounds[engine::Random::Range(0, static_cast<int>(wakeUpRirSounds.size()))];
    source->Play();
}

void DogRirCollider::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<DogRirCollider, Script>("DogRirCollider")
        .Field("wakeUpRirSounds", &DogRirCollider::wakeUpRirSounds);
}
