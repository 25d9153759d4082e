/*
 * Registers the credits goal by name, with GoalTrigger as its base type.
 */
#include "game/level/credits/EndSceneGoalTrigger.h"

#include "engine/registry/TypeBuilder.h"

void EndSceneGoalTrigger::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<EndSceneGoalTrigger, GoalTrigger>("EndSceneGoalTrigger");
}
