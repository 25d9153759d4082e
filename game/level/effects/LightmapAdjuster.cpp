/*
 * Registers the four light-map settings under string names and has no run-time logic; renaming a
 * member in C++ does not change its registered name.
 */
#include "game/level/effects/LightmapAdjuster.h"

#include "engine/registry/TypeBuilder.h"

void LightmapAdjuster::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<LightmapAdjuster, Behaviour>("LightmapAdjuster")
        .Field("lightmapOnly", &LightmapAdjuster::lightmapOnly)
        .Field("adjustLightmapAtlas", &LightmapAdjuster::adjustLightmapAtlas)
        .Field("lightmapAtlasScale", &LightmapAdjuster::lightmapAtlasScale)
        .Field("lightmapAtlasOffset", &LightmapAdjuster::lightmapAtlasOffset);
}
