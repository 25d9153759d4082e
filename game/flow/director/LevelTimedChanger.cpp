/*
 * Fades the scene's front and light over a set time and then triggers the camera's fader. Awake
 * collects the material and the light's starting intensity, Start sets the clock, and Update
 * blends both until the time is up or a key is pressed. Each found object is optional.
 */
#include "game/flow/director/LevelTimedChanger.h"

#include "engine/core/Logger.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/rendering/frame/Renderer.h"
#include "game/common/Extensions.h"
#include "game/flow/director/SceneFader.h"
#include "game/flow/director/WorldState.h"

void LevelTimedChanger::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<LevelTimedChanger, Script>("LevelTimedChanger")
        .Field("time", &LevelTimedChanger::time)
        .Field("lightIntensityEnd", &LevelTimedChanger::lightIntensityEnd);
}

void LevelTimedChanger::Awake() {
    if (engine::GameObject* front = engine::GameObject::Find(STARGATE_FRONT))
        if (auto* renderer = front->GetComponent<engine::Renderer>()) frontStargate = renderer->GetMaterial();
    if (engine::GameObject* light = engine::GameObject::Find(POINT_LIGHT)) {
        pointLight = light->GetComponent<engine::Light>();
        // Remembered before Update changes it, because each blend starts from this value and not
        // from the current one.
        if (pointLight) lightIntensityStart = pointLight->intensity;
    }
}

void LevelTimedChanger::Start() {
    camera1 = engine::GameObject::FindWithTag("MainCamera");
    WorldState::ResetAllStates();
    changeAt = engine::Time::Now() + time;
    startTime = engine::Time::Now();
}

void LevelTimedChanger::Update() {
    // With time 10, after 2.5 seconds t is 0.25: alpha 0.75 and the light a quarter of the way. A
    // time of zero or less counts as finished, which also avoids the division.
    const float t = time > 0.0f ? (engine::Time::Now() - startTime) / time : 1.0f;
    if (t > 0.0f && t <= 1.0f) {
        if (engine::Material* front = frontStargate.Get())
            front->SetColor(Extensions::ReplaceA(front->GetColor(), 1.0f - t));
        if (engine::Light* light = pointLight.Get())
            light->intensity = engine::Mathf::Lerp(lightIntensityStart, lightIntensityEnd, t);
    }
    if (engine::Time::Now() < changeAt && !engine::Input::AnyKeyDown()) return;
    engine::GameObject* camera = camera1.Get();
    engine::Transform* child = camera ? camera->GetTransform()->Find(FADER_CHILD) : nullptr;
    SceneFader* fader = child ? child->GetGameObject()->GetComponent<SceneFader>() : nullptr;
    // The fader is looked up again on each later frame, so one that appears late still works; the
    // warning is given once.
    if (!fader) {
        if (!warnedMissingFader) engine::Logger::Warning("Missing SceneFader");
        warnedMissingFader = true;
        return;
    }
    fader->ForceFadeOut();
}
