#pragma once

#include <string>

#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

// A trigger in the second world's eighth level: the sleepwalker walking into it costs that level's achievement.
class SmartGuyAchievementDisabler : public Script {
public:
    std::string sleepWalkerTag = "Sleepwalker";

    void OnTriggerEnter(engine::Collider* other) override;
    static void RegisterType(engine::TypeRegistry& registry);
};
