#include "game/level/hazards/ManHoleAnimationHandler.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/registry/TypeBuilder.h"
#include "game/characters/sleepwalker/SleepwalkerAnimations.h"
#include "game/characters/sleepwalker/SleepwalkerState.h"
#include "game/flow/achievements/AchievementUnlocker.h"
#include "game/flow/director/WorldState.h"

namespace {
bool IsSleepwalkerCollider(const engine::Collider* other) {
    return other && other->GetGameObject()->tag == "Sleepwalker";
}
}  // namespace

void ManHoleAnimationHandler::Start() { mouthAnimation = GameObject()->GetComponentInChildren<engine::Animation>(); }

void ManHoleAnimationHandler::Update() {
    if (!playAnimation || !mouthAnimation || mouthAnimation->IsPlaying()) return;
    mouthAnimation->Play();
    if (engine::AudioSource* sound = Audio()) sound->Play();
}

void ManHoleAnimationHandler::OnTriggerEnter(engine::Collider* other) {
    if (!switchedOn || !IsSleepwalkerCollider(other)) return;
    WorldState::SetState(WorldState::State::Losing);
}

// Leaving the trigger means he has dropped through (the trigger below the hole takes him away).
void ManHoleAnimationHandler::OnTriggerExit(engine::Collider* other) {
    if (!switchedOn || playAnimation || !IsSleepwalkerCollider(other)) return;
    playAnimation = true;
    if (!PlayRirAnimation.Empty())
        PlayRirAnimation.Invoke(nullptr,
                                PlayRirAnimationEventArgs(PlayRirAnimationEventArgs::AnimationType::DeathByManHole));
    // His colliders sit on children of the sleepwalker: the flag belongs to the hub on his root.
    if (auto* hub = other->GetTransform()->Root()->GetGameObject()->GetComponent<SleepwalkerAnimations>())
        hub->manHoleDeath = true;
    SleepwalkerState::SetState(SleepwalkerState::State::Dead);
    WorldState::SetState(WorldState::State::GameOver);
    AchievementUnlocker::UpdateADogAWhaleAchievement(ADogAWhaleAchievementType::Hole);
}

void ManHoleAnimationHandler::SwitchOff() { SetCollidersEnabled(false); }

void ManHoleAnimationHandler::SwitchOn() { SetCollidersEnabled(true); }

void ManHoleAnimationHandler::SetCollidersEnabled(bool enabled) {
    // Set first: switching a trigger off ends its contacts, and that exit is no drop through the hole.
    switchedOn = enabled;
    for (engine::BoxCollider* box : GameObject()->GetComponentsInChildren<engine::BoxCollider>(true))
        box->SetEnabled(enabled);
}

void ManHoleAnimationHandler::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<ManHoleAnimationHandler, Script>("ManHoleAnimationHandler")
        .Method("SwitchOff", &ManHoleAnimationHandler::SwitchOff)
        .Method("SwitchOn", &ManHoleAnimationHandler::SwitchOn);
}
