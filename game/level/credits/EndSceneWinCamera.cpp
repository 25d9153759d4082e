/*
 * Turns the credits scene to night by blending lights, sky, beam and ambient colour from their
 * starting values to their night values. Awake finds the scene objects and records the starting
 * values, which has to happen before Update writes over them. Update waits for the Outro state,
 * fixes the end time once, then derives one progress value from the clock each frame and applies
 * it to everything, so all parts stay in step. An object that was not found is skipped and the
 * rest still blend.
 */
#include "game/level/credits/EndSceneWinCamera.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/rendering/frame/RenderSettings.h"
#include "engine/rendering/materials/Material.h"
#include "game/common/Extensions.h"
#include "game/flow/director/WorldState.h"

namespace {

// Gives null both when no object has the name and when the object lacks the component, so callers
// need one check only.
template <typename T>
T* FindOn(const char* objectName) {
    engine::GameObject* o = engine::GameObject::Find(objectName);
    return o ? o->GetComponent<T>() : nullptr;
}

}  // namespace

void EndSceneWinCamera::Awake() {
    if (engine::Transform* sky = Extensions::FindChildByName(GetTransform(), "NightSkyPlane"))
        nightSkyPlane = sky->GetGameObject()->GetComponent<engine::Renderer>();
    spotlight = FindOn<engine::Light>("Spotlight");
    lightbeam = FindOn<engine::Renderer>("light_beam");
    primaryLight = FindOn<engine::Light>("Directional light 1");
    secondaryLight = FindOn<engine::Light>("Directional light 2");
    if (primaryLight) primaryLightIntensityStart = primaryLight->intensity;
    if (secondaryLight) secondarylightIntensityStart = secondaryLight->intensity;
    ambientStart = engine::RenderSettings::AmbientLight();
    if (nightSkyPlane && nightSkyPlane->GetMaterial()) {
        nightSkyPlaneStart = nightSkyPlane->GetMaterial()->GetColor();
        // Start and end differ in alpha alone, so the blend changes how opaque the sky is and
        // leaves its hue as it was.
        nightSkyPlaneEnd = nightSkyPlaneStart;
        nightSkyPlaneEnd.a = 1.0f;
    }
    if (lightbeam && lightbeam->GetMaterial()) {
        lightbeamStart = lightbeam->GetMaterial()->GetColor("_TintColor");
        lightbeamEnd = lightbeamStart;
        // As the game's win view: the beam's alpha goes for 114, so it is fully there almost at once.
        lightbeamEnd.a = 114.0f;
    }
}

void EndSceneWinCamera::Update() {
    const float now = engine::Time::Now();
    // Zero means not started. After the first Outro frame endTime is set, so the state is not
    // looked at again.
    if (endTime == 0.0f) {
        if (WorldState::CurrentState != WorldState::State::Outro) return;
        endTime = now + secondsToFullSleep;
    }
    // Once started the night comes in full even when Rir reaches his bed (YouWin) before it is over, and the frame
    // that passes the end finishes it, so the night values are reached exactly.
    if (blendDone) return;
    // With the default 2 seconds and Outro seen at time 10, endTime is 12: at 11 the progress is
    // 0.5 and the spotlight stands at 3.5 between 1 and 6. The first frame past 12 writes the
    // final values and sets blendDone, and later frames return early. A length of zero or less
    // gives 1 at once, which also avoids the division.
    blendDone = now > endTime;
    const float p = blendDone || secondsToFullSleep <= 0.0f
                        ? 1.0f
                        : engine::Mathf::Clamp01((now - (endTime - secondsToFullSleep)) / secondsToFullSleep);
    // The spotlight starts from the field, not from its intensity in the scene, so the first
    // blended frame sets it to spotlightIntensityStart.
    if (spotlight) spotlight->intensity = engine::Mathf::Lerp(spotlightIntensityStart, spotlightIntensityEnd, p);
    if (nightSkyPlane && nightSkyPlane->GetMaterial())
        nightSkyPlane->GetMaterial()->SetColor(engine::Color::Lerp(nightSkyPlaneStart, nightSkyPlaneEnd, p));
    if (lightbeam && lightbeam->GetMaterial())
        lightbeam->GetMaterial()->SetColor("_TintColor", engine::Color::Lerp(lightbeamStart, lightbeamEnd, p));
    engine::RenderSettings::SetAmbientLight(engine::Color::Lerp(ambientStart, ambientEnd, p));
    if (primaryLight) primaryLight->intensity = engine::Mathf::Lerp(primaryLightIntensityStart, 0.0f, p);
    if (secondaryLight) secondaryLight->intensity = engine::Mathf::Lerp(secondarylightIntensityStart, 0.0f, p);
}

void EndSceneWinCamera::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<EndSceneWinCamera, Behaviour>("EndSceneWinCamera")
        .Field("secondsToFullSleep", &EndSceneWinCamera::secondsToFullSleep)
        .Field("ambientEnd", &EndSceneWinCamera::ambientEnd)
        .Field("spotlightIntensityStart", &EndSceneWinCamera::spotlightIntensityStart)
        .Field("spotlightIntensityEnd", &EndSceneWinCamera::spotlightIntensityEnd);
}
