#pragma once

#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

// One waypoint of the camera's intro flight.
class CameraPathNode : public Script {
public:
    engine::Ref<CameraPathNode> nextNode;
    static void RegisterType(engine::TypeRegistry& registry);
};
