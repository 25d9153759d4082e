/*
 * Asks the achievement manager to connect the user and then, in the same Start call, asks the
 * scene manager for the menu.
 */
#include "game/flow/InitAchievements.h"

#include "engine/registry/TypeBuilder.h"
#include "game/flow/AchievementManager.h"
#include "game/flow/SceneManager.h"

void InitAchievements::Start() {
    AchievementManager::Instance()->ConnectUser();
    SceneManager::Instance()->LoadMenu();
}

void InitAchievements::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<InitAchievements, Behaviour>("InitAchievements");
}
