#include "engine/resources/ScriptableAsset.h"

#include "engine/registry/TypeRegistry.h"

namespace engine {

void ScriptableAsset::Register(TypeRegistry& registry) { registry.Register<ScriptableAsset, Object>("ScriptableAsset"); }

}  // namespace engine
