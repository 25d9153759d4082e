/*
 * Plays the waking effects once SleepwalkerState reads Dead. Awake and Start record the bloom
 * threshold and ambient light to blend from, and Update stays idle until that state comes. From
 * then on endTime paces the blend, while the two sound flags make the bell follow the first sound.
 */
#include "game/level/camera/DeathCamera.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/rendering/frame/RenderSettings.h"
#include "game/characters/sleepwalker/SleepwalkerState.h"
#include "game/level/scenery/SceneLookup.h"

void DeathCamera::Awake() {
    if (engine::PostProcessVolume* volume = postProcessVolume.Get()) {
        engine::PostProcessProfile* profile = volume->Profile();
        engine::BloomSettings* bloom = nullptr;
        // The settings pointer is raw, so the profile is stored beside it: Bloom() hands the
        // pointer out only while that reference is set.
        if (profile && profile->TryGetSettings(bloom)) {
            bloomProfile = profile;
            bloomScript = bloom;
            currentbloomIntensity = bloom->threshold;
        }
    }
    if (engine::Transform* eye = SceneLookup::FindSelfOrDescendant(Transform(), BACKDROP))
        backgroundEye = eye->GetGameObject()->GetComponent<engine::Animation>();
    ambientLightStart = engine::RenderSettings::AmbientLight();
    backToRealitysoundStarted = false;
    bellSourceStarted = false;
}

void DeathCamera::Start() {
    // A scene without its own lighting gets the default light only once its load has finished; by the first
    // frame the ambient light is certainly this scene's.
    ambientLightStart = engine::RenderSettings::AmbientLight();
}

void DeathCamera::Update() {
    if (SleepwalkerState::CurrentState != SleepwalkerState::State::Dead) return;
    const float now = engine::Time::Now();

    if (engine::Animation* eye = backgroundEye.Get())
        if (!eye->IsPlaying()) eye->Play();
    // An endTime of 0 marks the first dead frame. This check must come before endTime is set
    // below, or the sound would never start.
    if (!backToRealitysoundStarted && endTime == 0.0f) {
        if (engine::AudioSource* source = backToRealitySource.Get()) {
            source->Play();
            backToRealitysoundStarted = true;
        }
    }
    // The bell waits until the first sound has stopped or its source is gone; if that sound never
    // started, the bell stays silent too.
    if (backToRealitysoundStarted && !bellSourceStarted) {
        engine::AudioSource* reality = backToRealitySource.Get();
        if (!reality || !reality->IsPlaying()) {
            if (engine::AudioSource* bell = bellSource.Get()) {
                bell->Play();
                bellSourceStarted = true;
            }
        }
    }

    if (endTime == 0.0f) endTime = now + secondsToMaxBloomIntensity;
    if (!blendDone) {
        // The frame that passes the end finishes the blend, so the awake values are reached exactly.
        blendDone = now > endTime;
        // With a length of 2 and an end at 12, the time 11 gives (11 - 10) / 2 = 0.5. A length of
        // zero or less goes straight to 1 and avoids the division.
        const float p = blendDone || secondsToMaxBloomIntensity <= 0.0f
                            ? 1.0f
                            : (now - (endTime - secondsToMaxBloomIntensity)) / secondsToMaxBloomIntensity;
        // Bloom may be missing or switched off; the ambient light blends either way.
        if (engine::BloomSettings* bloom = Bloom(); bloom && bloom->enabled)
            bloom->threshold = engine::Mathf::Lerp(currentbloomIntensity, targetIntensity, p);
        engine::RenderSettings::SetAmbientLight(engine::Color::Lerp(ambientLightStart, ambientLightEnd, p));
    }
    lastTime = now;
}

void DeathCamera::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<DeathCamera, Script>("DeathCamera")
        .Field("postProcessVolume", &DeathCamera::postProcessVolume)
        .Field("targetIntensity", &DeathCamera::targetIntensity)
        .Field("secondsToMaxBloomIntensity", &DeathCamera::secondsToMaxBloomIntensity)
        .Field("backToRealitySource", &DeathCamera::backToRealitySource)
        .Field("bellSource", &DeathCamera::bellSource)
        .Field("ambientLightEnd", &DeathCamera::ambientLightEnd);
}
