/*
 * Registers the stored placement and its identifier as named fields; nothing in this code applies
 * the placement itself.
 */
#include "game/level/effects/LightmapOffsetInfo.h"

#include "engine/registry/TypeBuilder.h"

void LightmapOffsetInfo::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<LightmapOffsetInfo, Behaviour>("LightmapOffsetInfo")
        .Field("lightmapOffset", &LightmapOffsetInfo::lightmapOffset)
        .Field("globalIdentifier", &LightmapOffsetInfo::globalIdentifier);
}
