/*
 * Registers the component by name, with Script as base and no fields.
 */
#include "game/flow/FastForward.h"

#include "engine/registry/TypeBuilder.h"

void FastForward::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<FastForward, Script>("FastForward");
}
