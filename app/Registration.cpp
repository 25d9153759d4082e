#include "app/Registration.h"

#include "engine/registry/EngineTypes.h"
#include "engine/registry/TypeRegistry.h"

namespace app {

void RegisterAllTypes() {
    auto& registry = engine::TypeRegistry::Get();
    engine::RegisterEngineTypes(registry);
}

}  // namespace app
