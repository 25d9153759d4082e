#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace Corvane::Launcher {

// Marks the object that leaves the launcher for the game (its sound is the launcher's exit sound).
class StartGameItem final : public engine::Behaviour {
public:
    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace Corvane::Launcher
