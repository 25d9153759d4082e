#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class TypeRegistry;
}

// At its first frame the object's toggle shows whether the on-screen joystick was chosen.
class VirtualControllerBinding : public engine::Behaviour {
public:
    void Start() override;
    static void RegisterType(engine::TypeRegistry& registry);
};
