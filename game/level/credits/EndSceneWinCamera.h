#pragma once

#include "engine/core/GameObject.h"
#include "engine/rendering/frame/Light.h"
#include "engine/rendering/frame/Renderer.h"

namespace engine {
class TypeRegistry;
}

// The credits scene's night once Rir passes the door (Outro): over `secondsToFullSleep` the spotlight brightens,
// the night sky and the light beam come in, the ambient light darkens and the two directional lights go out.
class EndSceneWinCamera : public engine::Behaviour {
public:
    float secondsToFullSleep = 2.0f;
    engine::Color ambientEnd{19.0f / 255.0f, 19.0f / 255.0f, 19.0f / 255.0f, 1.0f};
    float spotlightIntensityStart = 1.0f;
    float spotlightIntensityEnd = 6.0f;

    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::Renderer> nightSkyPlane;
    engine::Ref<engine::Light> spotlight;
    engine::Ref<engine::Renderer> lightbeam;
    engine::Ref<engine::Light> primaryLight;
    engine::Ref<engine::Light> secondaryLight;
    float primaryLightIntensityStart = 0.0f;
    float secondarylightIntensityStart = 0.0f;
    engine::Color ambientStart;
    engine::Color nightSkyPlaneStart;
    engine::Color nightSkyPlaneEnd;
    engine::Color lightbeamStart;
    engine::Color lightbeamEnd;
    float endTime = 0.0f;
    bool blendDone = false;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
