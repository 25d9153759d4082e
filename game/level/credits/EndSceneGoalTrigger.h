#pragma once

#include "game/characters/sleepwalker/GoalTrigger.h"

namespace engine {
class TypeRegistry;
}

// The credits scene's bed: the game's goal as it is (the hubs find it as a GoalTrigger).
class EndSceneGoalTrigger : public GoalTrigger {
public:
    static void RegisterType(engine::TypeRegistry& registry);
};
