/*
 * Registers the component by name and base class alone, as it has no fields to list.
 */
#include "core/utility/HierarchyLock.h"

#include "engine/registry/TypeBuilder.h"

namespace CorvaneCore::Editor {

void HierarchyLock::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<HierarchyLock, Behaviour>("HierarchyLock");
}

}  // namespace CorvaneCore::Editor
