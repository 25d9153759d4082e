#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine {
class TypeRegistry;
}

// Removes its own object at its first frame.
class ClipCursorScript : public engine::Behaviour {
public:
    void Start() override { engine::Object::Destroy(GetGameObject()); }
    static void RegisterType(engine::TypeRegistry& registry);
};
