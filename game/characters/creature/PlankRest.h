#pragma once

#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

// On planks: a plank falls into its resting place with the physics and then stays there; once the physics
// reports it asleep its body becomes kinematic for good.
class PlankRest : public Script {
public:
    void FixedUpdate() override;
    static void RegisterType(engine::TypeRegistry& registry);
};
