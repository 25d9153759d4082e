#include "game/level/camera/WinCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/rendering/frame/RenderSettings.h"
#include "engine/rendering/materials/Material.h"
#include "game/flow/director/WorldState.h"
#include "game/level/effects/GlobalLight.h"
#include "game/level/scenery/SceneLookup.h"

void WinCamera::Awake() {
    if (engine::Transform* sky = SceneLookup::FindSelfOrDescendant(GetTransform(), NIGHT_SKY))
        nightSkyPlane = sky->GetGameObject()->GetComponent<engine::Renderer>();
    spotlight = SceneLookup::FindOn<engine::Light>(SPOTLIGHT);
    lightbeam = SceneLookup::FindOn<engine::Renderer>(LIGHT_BEAM);
    ambientStart = engine::RenderSettings::AmbientLight();
    if (engine::Renderer* sky = nightSkyPlane.Get()) {
        nightSkyPlaneStart = nightSkyPlaneEnd = sky->GetMaterial()->GetColor();
        nightSkyPlaneEnd.a = 1.0f;
    }
    if (engine::Renderer* beam = lightbeam.Get()) {
        lightbeamStart = lightbeamEnd = beam->GetMaterial()->GetColor(TINT_COLOR);
        lightbeamEnd.a = LIGHT_BEAM_END_ALPHA;
    }
}

void WinCamera::Start() {
    globalColor = engine::FindObjectOfType<GlobalLight>();
    // The scene's own ambient light is certain only once its load has finished (see DeathCamera).
    ambientStart = engine::RenderSettings::AmbientLight();
}

void WinCamera::Update() {
    const float now = engine::Time::Now();
    if (endTime == 0.0f) {
        if (WorldState::CurrentState != WorldState::State::Outro) return;
        endTime = now + secondsToFullSleep;
        // The night falls from the light the level has as Rir passes the door (the bed's light has dimmed it).
        ambientStart = engine::RenderSettings::AmbientLight();
        if (GlobalLight* light = globalColor.Get()) light->SetState(GlobalLight::LightState::Night);
    }
    // Once started the fade runs to its end even when the level moves on to YouWin: Rir may reach his bed
    // sooner than the fade lasts, and the lights must not stop half way.
    if (blendDone) return;
    // The frame that passes the end finishes the blend, so the night values are reached exactly.
    blendDone = now > endTime;
    const float p =
        blendDone || secondsToFullSleep <= 0.0f ? 1.0f : (now - (endTime - secondsToFullSleep)) / secondsToFullSleep;
    if (engine::Light* light = spotlight.Get())
        light->intensity = engine::Mathf::Lerp(spotlightIntensityStart, spotlightIntensityEnd, p);
    if (engine::Renderer* sky = nightSkyPlane.Get())
        sky->GetMaterial()->SetColor(engine::Color::Lerp(nightSkyPlaneStart, nightSkyPlaneEnd, p));
    if (engine::Renderer* beam = lightbeam.Get())
        beam->GetMaterial()->SetColor(TINT_COLOR, engine::Color::Lerp(lightbeamStart, lightbeamEnd, p));
    engine::RenderSettings::SetAmbientLight(engine::Color::Lerp(ambientStart, ambientEnd, p));
    lastTime = now;
}

void WinCamera::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<WinCamera, Behaviour>("WinCamera")
        .Field("secondsToFullSleep", &WinCamera::secondsToFullSleep)
        .Field("ambientEnd", &WinCamera::ambientEnd)
        .Field("spotlightIntensityStart", &WinCamera::spotlightIntensityStart)
        .Field("spotlightIntensityEnd", &WinCamera::spotlightIntensityEnd);
}
