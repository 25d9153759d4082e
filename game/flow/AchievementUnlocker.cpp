/*
 * Remembers the first object reported and clears the static flag once a different one follows;
 * nothing here sets it back.
 */
#include "game/flow/AchievementUnlocker.h"

engine::Ref<engine::GameObject> AchievementUnlocker::conservingYourResourcesApple;
bool AchievementUnlocker::unlockConservingYourResources = true;

void AchievementUnlocker::UpdateConservingYourResourcesApple(engine::GameObject* apple) {
    if (!conservingYourResourcesApple) conservingYourResourcesApple = apple;
    else if (conservingYourResourcesApple.Get() != apple) unlockConservingYourResources = false;
}
