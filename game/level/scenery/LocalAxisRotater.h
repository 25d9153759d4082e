#pragma once

#include "engine/math/Vector3.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

// Spins its object about `axis` of its own space, `speed` degrees per second of game time.
class LocalAxisRotater : public Script {
public:
    engine::Vector3 axis{0.0f, 1.0f, 0.0f};
    float speed = 60.0f;

    void Update() override;
    static void RegisterType(engine::TypeRegistry& registry);
};
