/*
 * Copies each stored offset found in the scene to the renderer on the same object, once in Awake;
 * an object without a renderer is skipped, and later changes to an offset are not picked up.
 */
#include "game/level/effects/ApplyLightmapOffsets.h"

#include "engine/core/GameObject.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/rendering/frame/Renderer.h"
#include "game/level/effects/LightmapOffsetInfo.h"

void ApplyLightmapOffsets::Awake() {
    for (LightmapOffsetInfo* info : engine::FindObjectsOfType<LightmapOffsetInfo>())
        if (auto* renderer = info->GetGameObject()->GetComponent<engine::Renderer>())
            renderer->lightmapScaleOffset = info->lightmapOffset;
}

void ApplyLightmapOffsets::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<ApplyLightmapOffsets, Behaviour>("ApplyLightmapOffsets");
}
