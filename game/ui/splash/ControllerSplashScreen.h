#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class TypeRegistry;
}

// Marks the controller splash screen's object in scene data; it does nothing itself.
class ControllerSplashScreen : public engine::Behaviour {
public:
    static void RegisterType(engine::TypeRegistry& registry);
};
