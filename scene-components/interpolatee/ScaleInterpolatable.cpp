/*
 * Makes the type known to the registry by name, as an engine::Behaviour with no fields to read.
 */
#include "scene-components/interpolatee/ScaleInterpolatable.h"

#include "engine/registry/TypeRegistry.h"

namespace CorvaneCore::Interpolatee {

void ScaleInterpolatable::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<ScaleInterpolatable, engine::Behaviour>("ScaleInterpolatable");
}

}  // namespace CorvaneCore::Interpolatee
