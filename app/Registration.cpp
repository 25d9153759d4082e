#include "app/Registration.h"

#include "core/CoreTypes.h"
#include "engine/registry/EngineTypes.h"
#include "engine/registry/TypeRegistry.h"

namespace app {

void RegisterAllTypes() {
    auto& registry = engine::TypeRegistry::Get();
    engine::RegisterEngineTypes(registry);
    CorvaneCore::RegisterCoreTypes(registry);
}

}  // namespace app
