/*
 * Registers the component type by name, with no fields or methods.
 */
#include "game/flow/director/QuenbySplash.h"

#include "engine/registry/TypeBuilder.h"

void QuenbySplash::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<QuenbySplash, Behaviour>("QuenbySplash");
}
