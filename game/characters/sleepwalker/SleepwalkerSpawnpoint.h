#pragma once

#include "engine/core/GameObject.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

// Where the sleepwalker starts and comes back after a fall; hidden during play. The marker made last is the one
// in force, for as long as it lives.
class SleepwalkerSpawnpoint : public Script {
public:
    static SleepwalkerSpawnpoint* Instance() { return instance.Get(); }

    void Awake() override { instance = this; }
    void Start() override { SetInvisible(); }
    void SetInvisible();
    // Puts the object on the marker's nearest whole cell with the marker's rotation.
    void SetToPosition(engine::GameObject* object);

private:
    static engine::Ref<SleepwalkerSpawnpoint> instance;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
