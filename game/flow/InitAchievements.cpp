#include "game/flow/InitAchievements.h"

#include "game/flow/AchievementManager.h"
#include "game/flow/SceneManager.h"

void InitAchievements::Start() {
    AchievementManager::Instance()->ConnectUser();
    SceneManager::Instance()->LoadMenu();
}
