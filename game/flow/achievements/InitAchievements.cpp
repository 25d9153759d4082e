/*
 * Signs the player in through the achievement manager and then has the scene director load the
 * menu, without waiting for a sign-in result.
 */
#include "game/flow/achievements/InitAchievements.h"

#include "engine/registry/TypeBuilder.h"
#include "game/flow/achievements/AchievementManager.h"
#include "game/flow/director/SceneManager.h"

void InitAchievements::Start() {
    AchievementManager::Instance()->ConnectUser();
    SceneManager::Instance()->LoadMenu();
}

void InitAchievements::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<InitAchievements, Behaviour>("InitAchievements");
}
