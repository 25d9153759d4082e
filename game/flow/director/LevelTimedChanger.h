#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/rendering/frame/Light.h"
#include "engine/rendering/materials/Material.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

// Leaves a scene after a fixed time (or at any key) through the forced fade-out of the fader on the main
// camera's child "SceneFader", which then performs its follow-up load. Over that time the material of the scene
// object "stargate front" fades out (its colour's alpha from 1 to 0) and the light of "Point light" moves from
// its intensity at creation to lightIntensityEnd; a scene without them only waits.
class LevelTimedChanger : public Script {
public:
    static constexpr const char* FADER_CHILD = "SceneFader";
    static constexpr const char* STARGATE_FRONT = "stargate front";
    static constexpr const char* POINT_LIGHT = "Point light";

    static void RegisterType(engine::TypeRegistry& registry);

    float time = 10.0f;
    float changeAt = 0.0f;
    float startTime = 0.0f;
    // The front's own material (a copy for its renderer, so other users of the shared one stay as they are).
    engine::Ref<engine::Material> frontStargate;
    engine::Ref<engine::Light> pointLight;
    float lightIntensityStart = 0.0f;
    float lightIntensityEnd = 0.0f;
    engine::Ref<engine::GameObject> camera1;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool warnedMissingFader = false;
};
