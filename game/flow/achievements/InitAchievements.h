#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class TypeRegistry;
}

// A start scene's component that signs the player in to the achievements and opens the main menu.
class InitAchievements : public engine::Behaviour {
public:
    void Start() override;
    static void RegisterType(engine::TypeRegistry& registry);
};
