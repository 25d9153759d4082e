/*
 * Registers the type by name, with no fields or methods.
 */
#include "game/ui/layout/TestSize.h"

#include "engine/registry/TypeBuilder.h"

void TestSize::RegisterType(engine::TypeRegistry& registry) { registry.Register<TestSize, Script>("TestSize"); }
