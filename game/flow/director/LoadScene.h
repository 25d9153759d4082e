#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
class TypeRegistry;
}

// Loads a scene by name after a delay of game time, straight through the engine (the director notices the
// change when the scene arrives). Loads once.
class LoadScene : public engine::Behaviour {
public:
    std::string scene;
    float delay = 0.0f;
    float loadTime = 0.0f;

    void Start() override;
    void Update() override;
    static void RegisterType(engine::TypeRegistry& registry);
};
