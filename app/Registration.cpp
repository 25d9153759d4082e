#include "app/Registration.h"

#include "core/CoreTypes.h"
#include "engine/gui/GuiTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/registry/EngineTypes.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/video/VideoTypes.h"
#include "game/GameTypes.h"

namespace app {

void RegisterAllTypes() {
    auto& registry = engine::TypeRegistry::Get();
    engine::RegisterEngineTypes(registry);
    engine::RegisterPhysicsTypes(registry);
    engine::RegisterVideoTypes(registry);
    engine::RegisterGuiTypes(registry);
    CorvaneCore::RegisterCoreTypes(registry);
    RegisterGameTypes(registry);
}

}  // namespace app
