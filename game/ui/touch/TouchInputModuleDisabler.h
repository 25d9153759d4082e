#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class TypeRegistry;
}

// Marks the object of the on-screen controls in scene data; it does nothing itself.
class TouchInputModuleDisabler : public engine::Behaviour {
public:
    static void RegisterType(engine::TypeRegistry& registry);
};
