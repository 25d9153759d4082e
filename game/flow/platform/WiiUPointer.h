#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class TypeRegistry;
}

// Carried by some scenes; does nothing.
class WiiUPointer : public engine::Behaviour {
public:
    static void RegisterType(engine::TypeRegistry& registry);
};
