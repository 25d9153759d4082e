#pragma once

#include "engine/core/GameObject.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

// Where the creature lands when it enters a level; hidden during play.
class PlayerSpawnpoint : public Script {
public:
    static PlayerSpawnpoint* Instance() { return instance.Get(); }

    void Awake() override { instance = this; }
    void Start() override;
    // Puts the object at the marker's position and rotation.
    void SetToPosition(engine::GameObject* object);

private:
    static inline engine::Ref<PlayerSpawnpoint> instance;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
