#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class TypeRegistry;
}

// For scenes without a light rig: sets the global shader value "_GlobalLight" once, at the first frame.
class SetGlobalLight : public engine::Behaviour {
public:
    float value = 1.0f;

    void Start() override;
    static void RegisterType(engine::TypeRegistry& registry);
};
