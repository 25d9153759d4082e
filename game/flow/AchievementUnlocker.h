#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

// The achievement rules that need memory across frames. For now only the one the creature's pick-up reports
// to: in the first world's eighth level the achievement stays possible while every non-plank object picked up
// is the same one.
class AchievementUnlocker : public engine::Behaviour {
public:
    static engine::Ref<engine::GameObject> conservingYourResourcesApple;
    static bool unlockConservingYourResources;

    static void UpdateConservingYourResourcesApple(engine::GameObject* apple);
};
