#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "engine/registry/EnumNames.h"

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::Utility {

// Marks an object that the editing tools' teleport may move, with the offset they apply. Nothing reads it in play.
class DebugTeleportable : public engine::Behaviour {
public:
    enum class ActiveModes : int32_t { PlayMode = 1, EditMode = 2, PlayAndEditMode = 3 };
    static constexpr engine::EnumName<ActiveModes> ACTIVE_MODES_NAMES[] = {{ActiveModes::PlayMode, "PlayMode"},
                                                                           {ActiveModes::EditMode, "EditMode"},
                                                                           {ActiveModes::PlayAndEditMode, "PlayAndEditM"
                                                                                                          "ode"}};

    engine::Vector3 offset;
    ActiveModes modes = ActiveModes::PlayAndEditMode;

    engine::Vector3 Offset() const { return offset; }
    ActiveModes Modes() const { return modes; }
    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore::Utility
