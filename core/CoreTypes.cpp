#include "core/CoreTypes.h"

#include "core/assets/AssetTypes.h"
#include "core/cheats/CheatTypes.h"
#include "core/configuration/ConfigurationTypesRegistration.h"
#include "core/managers/Manager.h"
#include "core/managers/ScreenManager.h"
#include "core/managers/ThreadManager.h"
#include "core/persistence/PersistenceTypes.h"
#include "core/pool/PoolTypes.h"
#include "core/reflection/ReflectionTypes.h"
#include "core/state/GlobalReferences.h"
#include "core/state/ReferenceManager.h"
#include "core/updater/Updater.h"
#include "core/utility/Axis.h"
#include "core/utility/Clock.h"
#include "core/utility/DebugTeleportable.h"
#include "core/utility/HierarchyLock.h"
#include "core/utility/SequenceMode.h"
#include "core/versioning/VersioningTypes.h"
#include "engine/registry/TypeRegistry.h"

namespace CorvaneCore {

void RegisterCoreTypes(engine::TypeRegistry& registry) {
    using engine::Behaviour;
    using engine::Object;

    registry.Enum<Axis>("Axis", {{"LocalXAxis", 0}, {"LocalYAxis", 1}, {"LocalZAxis", 2},
                                 {"WorldXAxis", 3}, {"WorldYAxis", 4}, {"WorldZAxis", 5}});
    registry.Enum<RotationDirection>("RotationDirection", {{"Clockwise", 1}, {"CounterClockwise", -1}});
    registry.Enum<Utility::Clock>("Clock", {{"Normal", 0}, {"FixedTime", 1}, {"SmoothTime", 2},
                                            {"UnscaledTime", 3}, {"RealTime", 4}, {"DspTime", 5}});
    registry.Enum<Utility::SequenceMode>("SequenceMode", {{"SequentialCycle", 0}, {"UniqueRandom", 1}, {"Random", 2},
                                                          {"Stay", 3}, {"Sequential", 4}, {"StatelessRandom", 5}});
    registry.Enum<Utility::DebugTeleportable::ActiveModes>(
        "DebugTeleportable.ActiveModes", {{"PlayMode", 1}, {"EditMode", 2}, {"PlayAndEditMode", 3}});

    registry.Register<Utility::Updater, Behaviour>("Updater");
    registry.Register<Utility::DebugTeleportable, Behaviour>("DebugTeleportable")
        .Field("offset", &Utility::DebugTeleportable::offset)
        .Field("modes", &Utility::DebugTeleportable::modes);
    registry.Register<Editor::HierarchyLock, Behaviour>("HierarchyLock");

    registry.Register<LegacyManagers::Manager, Behaviour>("Manager");
    registry.Register<LegacyManagers::ScreenManager, LegacyManagers::Manager>("ScreenManager");

    registry.Register<LegacyManagers::ReferenceManager, Behaviour>("ReferenceManager")
        .Field("gameObjects", &LegacyManagers::ReferenceManager::gameObjects)
        .Field("objects", &LegacyManagers::ReferenceManager::objects);
    registry.Register<Reference::GlobalReferences, Object>("GlobalReferences")
        .Field("objects", &Reference::GlobalReferences::objects)
        .Field("prefabs", &Reference::GlobalReferences::prefabs)
        .Field("materials", &Reference::GlobalReferences::materials)
        .Field("textures", &Reference::GlobalReferences::textures);

    registry.Register<LegacyManagers::ThreadManager, Behaviour>("ThreadManager")
        .Field("printDebug", &LegacyManagers::ThreadManager::printDebug);
    Assets::RegisterAssetTypes(registry);
    Managers::ObjectPool::RegisterPoolTypes(registry);

    Persistence::RegisterPersistenceTypes(registry);
    Reflection::RegisterReflectionTypes(registry);
    Versioning::RegisterVersioningTypes(registry);
    ::Assets::Scripts::Configuration::RegisterConfigurationTypes(registry);
    Cheats::RegisterCheatTypes(registry);
}

}  // namespace CorvaneCore
