/*
 * Registers the component type under its name, with no fields or methods.
 */
#include "game/flow/director/ResetStatesOnLoad.h"

#include "engine/registry/TypeBuilder.h"

void ResetStatesOnLoad::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<ResetStatesOnLoad, Behaviour>("ResetStatesOnLoad");
}
