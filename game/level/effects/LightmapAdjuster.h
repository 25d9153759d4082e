#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"

namespace engine {
class TypeRegistry;
}

// Light-map baking settings kept in scene data; nothing reads them at run time.
class LightmapAdjuster : public engine::Behaviour {
public:
    bool lightmapOnly = false;
    bool adjustLightmapAtlas = false;
    engine::Vector2 lightmapAtlasScale{1.0f, 1.0f};
    engine::Vector2 lightmapAtlasOffset;
    static void RegisterType(engine::TypeRegistry& registry);
};
