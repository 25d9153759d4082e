#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class TypeRegistry;
}

// A flickering light: while the light on its object is on and no animation of the object plays, its intensity
// wanders between the two bounds along a noise curve of game time, each flicker on its own stretch of it.
class Flicker : public engine::Behaviour {
public:
    float minIntensity = 1.5f;
    float maxIntensity = 2.0f;

    float random = 0.0f;

    void Start() override;
    void Update() override;
    static void RegisterType(engine::TypeRegistry& registry);
};
