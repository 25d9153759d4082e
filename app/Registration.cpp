/*
 * Fills the engine's type registry by passing the same registry to each library's own registration
 * function in turn, from the engine's types first to the launcher's last.
 */
#include "app/Registration.h"

#include "core/CoreTypes.h"
#include "engine/Engine.h"
#include "engine/registry/TypeRegistry.h"
#include "game/GameTypes.h"
#include "launcher/LauncherTypes.h"
#include "scene-components/SceneComponentTypes.h"

namespace app {

void RegisterAllTypes() {
    auto& registry = engine::TypeRegistry::Get();
    engine::RegisterAllEngineTypes(registry);
    CorvaneCore::RegisterCoreTypes(registry);
    CorvaneCore::RegisterSceneComponentTypes(registry);
    RegisterGameTypes(registry);
    Corvane::Launcher::RegisterLauncherTypes(registry);
}

}  // namespace app
