/*
 * Enters the base type of data records in the type registry, under Object.
 */
#include "engine/resources/ScriptableAsset.h"

#include "engine/registry/TypeRegistry.h"

namespace engine {

void ScriptableAsset::RegisterType(TypeRegistry& registry) {
    registry.Register<ScriptableAsset, Object>("ScriptableAsset");
}

}  // namespace engine
