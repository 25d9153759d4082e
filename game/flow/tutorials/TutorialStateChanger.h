#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

// A trigger that queues a tutorial, and may end another, when the creature (by default) walks into it.
class TutorialStateChanger : public Script {
public:
    bool destroyOnCollision = true;
    std::string tagOfCollider = "Player";
    engine::Ref<engine::GameObject> tutorial;
    engine::Ref<engine::GameObject> onEnterDestroyTutorial;

    void OnTriggerEnter(engine::Collider* other) override;
    static void RegisterType(engine::TypeRegistry& registry);
};
