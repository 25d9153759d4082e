/*
 * Registers FastForward as a Script, with no fields exposed.
 */
#include "game/flow/director/FastForward.h"

#include "engine/registry/TypeBuilder.h"

void FastForward::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<FastForward, Script>("FastForward");
}
