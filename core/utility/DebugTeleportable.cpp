/*
 * Describes the component to the type registry: its mode enumeration with the name table, then the
 * class with its base and two fields.
 */
#include "core/utility/DebugTeleportable.h"

#include "engine/registry/TypeBuilder.h"

namespace CorvaneCore::Utility {

void DebugTeleportable::RegisterType(engine::TypeRegistry& registry) {
    registry.Enum<ActiveModes>("DebugTeleportable.ActiveModes", ACTIVE_MODES_NAMES);
    registry.Register<DebugTeleportable, Behaviour>("DebugTeleportable")
        .Field("offset", &DebugTeleportable::offset)
        .Field("modes", &DebugTeleportable::modes);
}

}  // namespace CorvaneCore::Utility
