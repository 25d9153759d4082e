#pragma once

#include <vector>

#include "engine/animation/Animation.h"
#include "engine/core/Object.h"
#include "engine/rendering/frame/Light.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

// The studio's 3D logo: after waitAnimation the animation player of its child "Model" plays its default clip once;
// after waitFade every light of the logo (on its object and its active descendants) dims to darkness over
// fadeTime. It ends nothing by itself.
class TeamLogo : public Script {
public:
    static constexpr const char* MODEL_NAME = "Model";

    static void RegisterType(engine::TypeRegistry& registry);

    float waitAnimation = 0.0f;
    float waitFade = 0.0f;
    float fadeTime = 1.0f;
    engine::Ref<engine::Animation> modelAnimation;
    float waitAnimationUntill = 0.0f;
    float waitFadeUntill = 0.0f;
    float startFade = 0.0f;
    bool shownAnimation = false;
    bool fading = false;
    // The logo's lights, in hierarchy order, and their intensities at creation.
    std::vector<engine::Ref<engine::Light>> lights;
    std::vector<float> maxLight;

    // Each light at the blend from its intensity at creation (t = 0) to 0 (t = 1), t limited to 0..1.
    void FadeLights(float t);

    void Awake() override;
    void Update() override;
};
