#pragma once

#include <vector>

#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

// The studio's 3D logo: after waitAnimation the model's animation plays once; after waitFade every light of the
// logo dims to darkness over fadeTime. It ends nothing by itself. Until the engine has lights and animation
// players, the logo keeps the lights' intensities itself (`intensities`, one per light, set up by the scene) and
// records the animation's start (`shownAnimation`).
class TeamLogo : public Script {
public:
    float waitAnimation = 0.0f;
    float waitFade = 0.0f;
    float fadeTime = 1.0f;
    float waitAnimationUntill = 0.0f;
    float waitFadeUntill = 0.0f;
    float startFade = 0.0f;
    bool shownAnimation = false;
    bool fading = false;
    // The lights' current intensities and their intensities at creation.
    std::vector<float> intensities;
    std::vector<float> maxLight;

    // Each light at the blend from its intensity at creation (t = 0) to 0 (t = 1), t limited to 0..1.
    void FadeLights(float t);

    void Awake() override;
    void Update() override;
    static void RegisterType(engine::TypeRegistry& registry);
};
