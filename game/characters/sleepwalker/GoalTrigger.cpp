/*
 * Answers the sleepwalker's entry with the request to fall on the bed and with the win in the same
 * call, while a coroutine holds back the creature's leaving.
 */
#include "game/characters/sleepwalker/GoalTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/registry/TypeBuilder.h"
#include "game/characters/creature/PlayerState.h"
#include "game/flow/director/WorldState.h"

void GoalTrigger::OnTriggerEnter(engine::Collider* other) {
    if (!other || other->GetGameObject()->tag != "Sleepwalker") return;
    if (!PlayAnimation.Empty())
        PlayAnimation.Invoke(this, PlayRirAnimationEventArgs(PlayRirAnimationEventArgs::AnimationType::FallOnBed));
    StartCoroutine(DespawnCreatureLater());
    WorldState::SetState(WorldState::State::YouWin);
}

// Waiting suspends only this routine, so OnTriggerEnter goes on to set YouWin without delay.
engine::Routine GoalTrigger::DespawnCreatureLater() {
    co_await engine::WaitForSeconds{DESPAWN_DELAY};
    PlayerState::SetState(PlayerState::State::Despawning);
}

void GoalTrigger::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<GoalTrigger, Script>("GoalTrigger");
}
