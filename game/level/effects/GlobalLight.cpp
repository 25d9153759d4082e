/*
 * Fades four lights, one global shader float and the alpha of a background material toward the
 * goals of the current mood. Start caches the targets and takes the scene's intensities as
 * defaults. SetState chooses goals and speed, SetStateProgression chooses how far between default
 * and goal to go, and both mark the object dirty. While dirty, Update runs FadeStep, which moves
 * the values, publishes them and lets StillFading decide whether another step is due. Start must
 * run first, since it supplies the shader id and the defaults.
 */
#include "game/level/effects/GlobalLight.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/rendering/frame/Camera.h"
#include "engine/rendering/frame/Renderer.h"
#include "engine/rendering/materials/Shader.h"
#include "game/common/Extensions.h"

using engine::Mathf;

namespace {

// The intensity set in the scene becomes the default that later fades start from and return to. A
// light that is not found counts as 0 and keeps an empty reference, which Publish skips.
void TakeLight(GlobalLight::RigLight& rig, engine::Transform* root, const char* name) {
    rig.light = Extensions::GetComponentInChild<engine::Light>(root, name);
    const float intensity = rig.light ? rig.light->intensity : 0.0f;
    rig.intensity = rig.defaultIntensity = rig.targetIntensity = intensity;
    rig.speedFactor = 0.0f;
}

// Blends toward the mood's target by the progression and moves there by at most the step.
float Toward(float current, float from, float to, float progression, float step) {
    // With from 0.3, to 0.7 and progression 0.5 the goal is 0.5, so a current value of 0.3 and a
    // step of 0.05 give 0.35.
    return Mathf::MoveTowards(current, Mathf::Lerp(from, to, progression), step);
}

}  // namespace

void GlobalLight::Start() {
    globalLightID = engine::Shader::PropertyToID(GLOBAL_LIGHT_PROPERTY);
    if (engine::Camera* main = engine::Camera::Main())
        if (auto* cube = Extensions::GetComponentInChild<engine::Renderer>(main->GetTransform(), BACKGROUND_PATH))
            background = cube->GetMaterial();
    TakeLight(primary, Transform(), PRIMARY_LIGHT);
    TakeLight(secondary, Transform(), SECONDARY_LIGHT);
    TakeLight(tertiery, Transform(), TERTIARY_LIGHT);
    TakeLight(danger, Transform(), DANGER_LIGHT);
    state = LightState::Normal;
    stateProgression = 1.0f;
    light = lightDefault = lightTarget = 1.0f;
    dangerTransition = dangerTransitionTarget = 0.0f;
    dirty = true;
    Publish();
}

void GlobalLight::SetState(LightState value) {
    // Asking for the current mood again changes nothing, so it does not reset the progression
    // either.
    if (value == state) return;
    state = value;
    switch (value) {
        case LightState::Normal:
            dangerTransitionTarget = 0.0f;
            speed = normalSpeed;
            lightTarget = 1.0f;
            for (RigLight* l : {&primary, &secondary, &tertiery, &danger}) {
                l->targetIntensity = l->defaultIntensity;
                // The factor is the distance still to go, so lights with different distances
                // arrive together. At speed 0.5 a light 0.4 away moves 0.2 per second and takes
                // two seconds, as does one 0.8 away.
                l->speedFactor = std::fabs(l->intensity - l->defaultIntensity);
            }
            break;
        case LightState::Danger:
            dangerTransitionTarget = 1.0f;
            speed = dangerSpeed;
            lightTarget = 1.0f;
            for (RigLight* l : {&primary, &secondary, &tertiery}) l->targetIntensity = l->defaultIntensity;
            danger.targetIntensity = DANGER_LIGHT_TARGET;
            // This loop needs the targets set above. From a settled Normal the first three lights
            // get factor 0 and stay put, while the danger light moves toward its own target.
            for (RigLight* l : {&primary, &secondary, &tertiery, &danger})
                l->speedFactor = std::fabs(l->intensity - l->targetIntensity);
            break;
        case LightState::Night:
            for (RigLight* l : {&primary, &secondary, &tertiery, &danger}) {
                l->targetIntensity = 0.0f;
                l->speedFactor = std::fabs(l->intensity);
            }
            speed = nightSpeed;
            lightTarget = nightLightValue;
            break;
    }
    // Each new mood starts at full progression, so a caller that wants a partial one must call
    // SetStateProgression after SetState.
    stateProgression = 1.0f;
    dirty = true;
}

void GlobalLight::SetStateProgression(float value) {
    value = Mathf::Clamp01(value);
    if (value == stateProgression) return;
    stateProgression = value;
    dirty = true;
}

void GlobalLight::Update() {
    if (dirty) FadeStep(engine::Time::DeltaTime());
}

void GlobalLight::FadeStep(float deltaTime) {
    const float m = speed * deltaTime, p = stateProgression;
    // The start is the opposite of the target: in Danger the goal equals the progression, and with
    // target 0 it is one minus the progression, so 0 at full progression.
    dangerTransition = Toward(dangerTransition, 1.0f - dangerTransitionTarget, dangerTransitionTarget, p, m);
    light = Toward(light, lightDefault, lightTarget, p, m);
    for (RigLight* l : {&primary, &secondary, &tertiery, &danger})
        l->intensity = Toward(l->intensity, l->defaultIntensity, l->targetIntensity, p, m * l->speedFactor);
    Publish();
    dirty = StillFading();
}

bool GlobalLight::StillFading() const {
    const float p = stateProgression;
    // The exact comparisons rely on MoveTowards landing on the goal itself rather than near it.
    return dangerTransition != dangerTransitionTarget || light != Mathf::Lerp(lightDefault, lightTarget, p) ||
           primary.intensity != Mathf::Lerp(primary.defaultIntensity, primary.targetIntensity, p) ||
           secondary.intensity != Mathf::Lerp(secondary.defaultIntensity, secondary.targetIntensity, p);
}

void GlobalLight::Publish() {
    // A scene without the backdrop or some of the lights still fades what it has.
    if (engine::Material* m = background.Get()) {
        // The colour is read back first so that only its alpha changes and the material's own tint
        // stays.
        engine::Color c = m->GetColor();
        c.a = dangerTransition;
        m->SetColor(c);
    }
    for (RigLight* l : {&primary, &secondary, &tertiery, &danger})
        if (engine::Light* target = l->light.Get()) target->intensity = l->intensity;
    engine::Shader::SetGlobalFloat(globalLightID, light);
}

void GlobalLight::RegisterType(engine::TypeRegistry& registry) {
    registry.Enum<LightState>("GlobalLight.LightState", LIGHT_STATE_NAMES);
    registry.Register<GlobalLight, Script>("GlobalLight")
        .Field("normalSpeed", &GlobalLight::normalSpeed)
        .Field("dangerSpeed", &GlobalLight::dangerSpeed)
        .Field("nightSpeed", &GlobalLight::nightSpeed)
        .Field("nightLightValue", &GlobalLight::nightLightValue)
        .Field("dangerLightValue", &GlobalLight::dangerLightValue);
}
