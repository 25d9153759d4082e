/*
 * Registers the invoke targets, the base type ahead of the one that names it as base.
 */
#include "core/reflection/ReflectionTypes.h"

#include "core/reflection/InvokeTarget.h"

namespace CorvaneCore::Reflection {

void RegisterReflectionTypes(engine::TypeRegistry& registry) {
    Utility::InvokeTarget::RegisterType(registry);
    Utility::InvokeMethodTarget::RegisterType(registry);
}

}  // namespace CorvaneCore::Reflection
