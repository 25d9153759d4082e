/*
 * Registers the component under its name, with no fields or methods.
 */
#include "game/flow/platform/WiiUPointer.h"

#include "engine/registry/TypeBuilder.h"

void WiiUPointer::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<WiiUPointer, Behaviour>("WiiUPointer");
}
