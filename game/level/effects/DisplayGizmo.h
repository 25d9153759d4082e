#pragma once

#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

// Marks a point in a scene file. It drew a sphere in the scene editor; this build has no editor, so it does nothing.
class DisplayGizmo : public Script {
public:
    static void RegisterType(engine::TypeRegistry& registry);
};
