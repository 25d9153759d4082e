#pragma once

#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

// Restarts the level when the creature has left it: fallen below it, or gone past its far sides.
class PlayerSanityCheck : public Script {
public:
    float minimumY = -50.0f;
    float maximumX = 50.0f;
    float maximumZ = 50.0f;

    void Update() override;
    static void RegisterType(engine::TypeRegistry& registry);
};
