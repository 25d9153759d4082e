#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class TypeRegistry;
}

// The main menu's nightmare picture (its child "Image"): shown exactly while the first level of the hard world
// is open, that is unlocked and not yet complete.
class Nightmare : public engine::Behaviour {
public:
    static constexpr const char* IMAGE = "Image";
    static constexpr int HARD_WORLD = 2;

    void Awake() override;
    static void RegisterType(engine::TypeRegistry& registry);
};
