#pragma once

#include "engine/core/GameObject.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

// An invisible marker of a point on the sleepwalker's way.
class SleepwalkerCheckpoint : public Script {
public:
    void Awake() override { SetInvisible(); }
    void SetInvisible();
    // Puts the object at the marker's exact position.
    void SetToPosition(engine::GameObject* object);
    static void RegisterType(engine::TypeRegistry& registry);
};
