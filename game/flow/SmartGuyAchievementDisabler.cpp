/*
 * Disables the achievement when a collider whose object has the sleepwalker tag enters the
 * trigger.
 */
#include "game/flow/SmartGuyAchievementDisabler.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/flow/AchievementUnlocker.h"

void SmartGuyAchievementDisabler::OnTriggerEnter(engine::Collider* other) {
    if (other && other->GetGameObject()->tag == sleepWalkerTag) AchievementUnlocker::DisableSmartGuyAchievement();
}
