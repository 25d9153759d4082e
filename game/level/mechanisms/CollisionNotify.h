#pragma once

#include <string>

#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

// Forwards a trigger contact as a named message to this object and its ancestors, optionally only for colliders
// whose root carries a tag.
class CollisionNotify : public Script {
public:
    std::string requiredTag;
    std::string message;

    void OnTriggerEnter(engine::Collider* other) override;
    static void RegisterType(engine::TypeRegistry& registry);
};
