#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector4.h"

namespace engine {
class TypeRegistry;
}

// A stored light-map placement for the renderer on its object (scale x, y, offset x, y), applied by
// ApplyLightmapOffsets; `globalIdentifier` is kept with it and read by nothing.
class LightmapOffsetInfo : public engine::Behaviour {
public:
    engine::Vector4 lightmapOffset{1.0f, 1.0f, 0.0f, 0.0f};
    std::string globalIdentifier;
    static void RegisterType(engine::TypeRegistry& registry);
};
