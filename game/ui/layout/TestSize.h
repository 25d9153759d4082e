#pragma once

#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

// A marker left in scene data; it does nothing.
class TestSize : public Script {
public:
    static void RegisterType(engine::TypeRegistry& registry);
};
