#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace Corvane::Launcher {

// Marks an object that can be the launcher's selection (the item whose preview plays).
class SelectableItem final : public engine::Behaviour {
public:
    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace Corvane::Launcher
