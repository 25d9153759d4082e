/*
 * Registers the component by name, with Behaviour as base and no fields.
 */
#include "game/flow/QuenbySplash.h"

#include "engine/registry/TypeBuilder.h"

void QuenbySplash::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<QuenbySplash, Behaviour>("QuenbySplash");
}
