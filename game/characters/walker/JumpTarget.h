#pragma once

#include "engine/core/GameObject.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

// A trampoline's landing cell, hidden during play.
class JumpTarget : public Script {
public:
    void Start() override { SetInvisible(); }
    void SetInvisible();
    // Puts the object on the marker's nearest whole cell with the marker's rotation.
    void SetToPosition(engine::GameObject* object);
    static void RegisterType(engine::TypeRegistry& registry);
};
