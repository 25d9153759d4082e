#pragma once

#include "engine/core/GameObject.h"
#include "engine/rendering/postprocess/GlowEffect.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

// On a camera with a glow effect: the picture glows more as the sleepwalker nears his bed, from the effect's
// own intensity at `maxDistance` to `maxGlowIntensity` at `minDistance` (and on, unlimited, closer still).
class BedGlow : public Script {
public:
    float maxDistance = 5.0f;
    float minDistance = 0.0f;
    float maxGamma = 150.0f;  // kept for the scenes that set it; the glow does not use it
    float maxGlowIntensity = 5.0f;
    engine::Ref<engine::GlowEffect> bedGlow;
    engine::Ref<engine::GameObject> sleepwalker;
    engine::Ref<engine::GameObject> bed;
    engine::Ref<engine::Transform> sleepwalkerTransform;
    engine::Ref<engine::Transform> bedTransform;
    float currentBedGlowIntensity = 0.0f;

    void Start() override;
    void Update() override;
    static void RegisterType(engine::TypeRegistry& registry);
};
