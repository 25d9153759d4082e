#pragma once

#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

// Turns its object toward `target`, by at most `rotationSpeed` degrees per second; still while the game is
// paused.
class LookAt : public Script {
public:
    engine::Ref<engine::Transform> target;
    float rotationSpeed = 180.0f;

    void Start() override;
    void Update() override;
    static void RegisterType(engine::TypeRegistry& registry);
};
