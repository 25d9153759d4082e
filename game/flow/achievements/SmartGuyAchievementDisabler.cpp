/*
 * Turns a trigger contact into a call that disables the achievement, if the collider's object
 * carries the configured tag.
 */
#include "game/flow/achievements/SmartGuyAchievementDisabler.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/registry/TypeBuilder.h"
#include "game/flow/achievements/AchievementUnlocker.h"

void SmartGuyAchievementDisabler::OnTriggerEnter(engine::Collider* other) {
    // The null test must stay first, as the tag is read through the collider.
    if (other && other->GetGameObject()->tag == sleepWalkerTag) AchievementUnlocker::DisableSmartGuyAchievement();
}

void SmartGuyAchievementDisabler::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<SmartGuyAchievementDisabler, Script>("SmartGuyAchievementDisabler")
        .Field("sleepWalkerTag", &SmartGuyAchievementDisabler::sleepWalkerTag);
}
