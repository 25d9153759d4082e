#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

// Leaves a scene after a fixed time (or at any key) through the forced fade-out of the fader on the main
// camera's child "SceneFader", which then performs its follow-up load.
class LevelTimedChanger : public Script {
public:
    static constexpr const char* FADER_CHILD = "SceneFader";

    float time = 10.0f;
    float changeAt = 0.0f;
    float startTime = 0.0f;
    float lightIntensityStart = 0.0f;
    float lightIntensityEnd = 0.0f;
    engine::Ref<engine::GameObject> camera1;

    void Start() override;
    void Update() override;

private:
    bool warnedMissingFader = false;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
