#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/rendering/frame/Light.h"
#include "engine/rendering/frame/Renderer.h"

namespace engine {
class TypeRegistry;
}

class GlobalLight;

// On the level's main camera: puts the level to sleep once it is won. Over `secondsToFullSleep` from the first
// frame of the Outro the light rig goes to Night, the spotlight brightens, the night sky and the light beam come
// in and the ambient light darkens.
class WinCamera : public engine::Behaviour {
public:
    static constexpr const char* NIGHT_SKY = "NightSkyPlane";
    static constexpr const char* SPOTLIGHT = "Spotlight";
    static constexpr const char* LIGHT_BEAM = "light_beam";
    static constexpr const char* TINT_COLOR = "_TintColor";
    // On the colour's 0..1 scale: the beam's tint is fully there within the first hundredth of the fade.
    static constexpr float LIGHT_BEAM_END_ALPHA = 114.0f;

    float secondsToFullSleep = 2.0f;
    engine::Color ambientEnd{19.0f / 255.0f, 19.0f / 255.0f, 19.0f / 255.0f, 1.0f};
    float spotlightIntensityStart = 1.0f;
    float spotlightIntensityEnd = 6.0f;

    // Run-time state.
    engine::Ref<engine::Renderer> nightSkyPlane;
    engine::Ref<engine::Light> spotlight;
    engine::Ref<engine::Renderer> lightbeam;
    engine::Color ambientStart;
    engine::Color nightSkyPlaneStart, nightSkyPlaneEnd;
    engine::Color lightbeamStart, lightbeamEnd;
    engine::Ref<GlobalLight> globalColor;
    float lastTime = 0.0f;
    float endTime = 0.0f;
    // Set once the blend has reached its end values.
    bool blendDone = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    static void RegisterType(engine::TypeRegistry& registry);
};
