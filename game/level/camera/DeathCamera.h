#pragma once

#include "engine/animation/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Color.h"
#include "engine/rendering/postprocess/PostProcessProfile.h"
#include "engine/rendering/postprocess/PostProcessVolume.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

// On the level's main camera: when the sleepwalker wakes up the backdrop eye opens (again and again while he is
// awake), the wake-up sound plays and then the bell, and over `secondsToMaxBloomIntensity` the bloom threshold
// and the ambient light move to their awake values. The threshold is changed in the volume's own profile, so
// the next level starts from its untouched asset.
class DeathCamera : public Script {
public:
    static constexpr const char* BACKDROP = "bg_eye_open";

    engine::Ref<engine::PostProcessVolume> postProcessVolume;
    float targetIntensity = 0.84f;
    float secondsToMaxBloomIntensity = 2.0f;
    engine::Ref<engine::AudioSource> backToRealitySource;
    engine::Ref<engine::AudioSource> bellSource;
    engine::Color ambientLightEnd{120.0f / 255.0f, 120.0f / 255.0f, 120.0f / 255.0f, 1.0f};

    // Run-time state.
    engine::Ref<engine::PostProcessProfile> bloomProfile;  // holds bloomScript
    engine::BloomSettings* bloomScript = nullptr;
    float currentbloomIntensity = 0.0f;
    engine::Color ambientLightStart;
    engine::Ref<engine::Animation> backgroundEye;
    float lastTime = 0.0f;
    float endTime = 0.0f;
    // Set once the blend has reached its end values.
    bool blendDone = false;
    bool backToRealitysoundStarted = false;
    bool bellSourceStarted = false;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::BloomSettings* Bloom() const { return bloomProfile ? bloomScript : nullptr; }

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
