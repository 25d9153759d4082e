#pragma once

#include "engine/math/Color.h"
#include "engine/rendering/frame/Light.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

// The bed's light: a spotlight brightens and the scene's ambient light darkens as the sleepwalker comes near; when
// he goes out of reach again the light is as it was. It leaves the light alone once the level is being lost or won.
class BedScript : public Script {
public:
    engine::Ref<engine::Light> spotlight;
    float maxRadius = 6.0f;
    float minRadius = 2.0f;
    float maxLightIntensity = 1.75f;
    float maxLightSpotAngle = 60.0f;
    engine::Ref<engine::Transform> sleepwalkerTransform;
    engine::Color ambientColor;
    // The last frame in reach lit the bed (and darkened the level).
    bool lit = false;

    void Start() override;
    void Update() override;
    // Sets the spotlight and the ambient light for a nearness f (0 out of reach, 1 at the bed).
    void ApplyNearness(float f);
    static void RegisterType(engine::TypeRegistry& registry);
};
