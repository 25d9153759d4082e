#pragma once

#include "engine/math/Color.h"
#include "engine/rendering/frame/Light.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

// The bed's light: a spotlight brightens and the scene's ambient light darkens as the sleepwalker comes near.
class BedScript : public Script {
public:
    engine::Ref<engine::Light> spotlight;
    float maxRadius = 6.0f;
    float minRadius = 2.0f;
    float maxLightIntensity = 1.75f;
    float maxLightSpotAngle = 60.0f;
    engine::Ref<engine::Transform> sleepwalkerTransform;
    engine::Color ambientColor;

    void Start() override;
    void Update() override;
    static void RegisterType(engine::TypeRegistry& registry);
};
