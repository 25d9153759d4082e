#pragma once

#include <string>

#include "game/common/Interpolate.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

class CutsceneHandler;

// One sound of a cutscene: starts at a set moment after the scene's start, or after a named key frame is reached,
// fades in, and fades out and stops from its end time.
class CutsceneAudio : public Script {
public:
    float startTime = 0.0f;
    float endTime = 0.0f;
    Interpolation fadeinType = Interpolation::Linear;
    Interpolation fadeoutType = Interpolation::Linear;
    float fadeinTime = 0.0f;
    float fadeoutTime = 0.0f;
    std::string startTimerelativeTo;
    float sceneTime = 0.0f;
    float startVolume = 0.0f;
    bool audioStarted = false;
    bool relativeTargetReady = false;
    engine::Ref<CutsceneHandler> cutsceneHandler;

    void Awake() override;
    void Update() override;
    static void RegisterType(engine::TypeRegistry& registry);
};
