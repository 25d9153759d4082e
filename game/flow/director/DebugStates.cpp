/*
 * Registers DebugStates with the type registry as a plain Behaviour.
 */
#include "game/flow/director/DebugStates.h"

#include "engine/registry/TypeBuilder.h"

void DebugStates::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<DebugStates, Behaviour>("DebugStates");
}
