/*
 * Fills the engine's type registry with the library's types, so that they can be found by name.
 * Enumerations are registered here directly from their name tables, single classes through their
 * own RegisterType, and larger areas through one function each that registers a whole group. A
 * type left out of this chain stays unknown to the registry.
 */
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
#include "engine/registry/TypeBuilder.h"

namespace CorvaneCore {

void RegisterCoreTypes(engine::TypeRegistry& registry) {
    // Each enumeration is paired with a name table kept beside its declaration, so a new value
    // needs its name there, not here.
    registry.Enum<Axis>("Axis", AXIS_NAMES);
    registry.Enum<RotationDirection>("RotationDirection", ROTATION_DIRECTION_NAMES);
    registry.Enum<Utility::Clock>("Clock", Utility::CLOCK_NAMES);
    registry.Enum<Utility::SequenceMode>("SequenceMode", Utility::SEQUENCE_MODE_NAMES);

    Utility::Updater::RegisterType(registry);
    Utility::DebugTeleportable::RegisterType(registry);
    Editor::HierarchyLock::RegisterType(registry);

    LegacyManagers::Manager::RegisterType(registry);
    LegacyManagers::ScreenManager::RegisterType(registry);

    LegacyManagers::ReferenceManager::RegisterType(registry);
    Reference::GlobalReferences::RegisterType(registry);

    LegacyManagers::ThreadManager::RegisterType(registry);
    Assets::RegisterAssetTypes(registry);
    Managers::ObjectPool::RegisterPoolTypes(registry);

    // Among these calls, the configuration one needs its leading "::", because inside CorvaneCore
    // a plain Assets means CorvaneCore::Assets.
    Persistence::RegisterPersistenceTypes(registry);
    Reflection::RegisterReflectionTypes(registry);
    Versioning::RegisterVersioningTypes(registry);
    ::Assets::Scripts::Configuration::RegisterConfigurationTypes(registry);
    Cheats::RegisterCheatTypes(registry);
}

}  // namespace CorvaneCore
