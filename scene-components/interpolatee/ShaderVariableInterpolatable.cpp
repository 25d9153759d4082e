/*
 * Makes the type name known to the registry as an engine::Behaviour and registers no fields for
 * it.
 */
#include "scene-components/interpolatee/ShaderVariableInterpolatable.h"

#include "engine/registry/TypeRegistry.h"

namespace CorvaneCore::Interpolatee {

void ShaderVariableInterpolatable::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<ShaderVariableInterpolatable, engine::Behaviour>("ShaderVariableInterpolatable");
}

}  // namespace CorvaneCore::Interpolatee
