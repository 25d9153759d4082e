#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class TypeRegistry;
}

// At creation gives every renderer with an active LightmapOffsetInfo in the scene its stored light-map placement.
class ApplyLightmapOffsets : public engine::Behaviour {
public:
    void Awake() override;
    static void RegisterType(engine::TypeRegistry& registry);
};
