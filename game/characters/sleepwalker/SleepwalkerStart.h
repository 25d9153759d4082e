#pragma once

#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

class EntityMovement;

// Holds the sleepwalker still until the creature touches this trigger (the first level's start).
class SleepwalkerStart : public Script {
public:
    engine::Ref<EntityMovement> sleepwalkerMovement;
    bool move = false;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;
    static void RegisterType(engine::TypeRegistry& registry);
};
