#pragma once

#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

class EntityMovement;

// Carried half a cell ahead of its walker: inside a plank's "IgnoreWalls" trigger the walker stops treating
// invisible walls as solid, half a cell before its own body gets there.
class DetectPlank : public Script {
public:
    engine::Ref<EntityMovement> movement;

    void UpdateRotation(const engine::Vector3& direction);
    void OnTriggerEnter(engine::Collider* other) override { Touch(other, false); }
    void OnTriggerStay(engine::Collider* other) override { Touch(other, false); }
    void OnTriggerExit(engine::Collider* other) override { Touch(other, true); }

private:
    void Touch(engine::Collider* other, bool affected);

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
