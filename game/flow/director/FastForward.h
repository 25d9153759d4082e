#pragma once

#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

// Carried by some scenes; does nothing (fast forward itself is TimeManager's).
class FastForward : public Script {
public:
    static void RegisterType(engine::TypeRegistry& registry);
};
