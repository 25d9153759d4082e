/*
 * Runs the end of the credits scene from one trigger: the door moves the world state to Outro, and
 * the camera script polls that state to start its night blend. The door's own work is a chain of
 * flags. The trigger arms the bed music, Update starts it once the door's source falls silent, and
 * only then do the other sounds fade. The animation handler hears of the opening through the
 * door's event, so it has to subscribe in Start before Rir walks in.
 */
#include "game/level/credits/EndSceneDoor.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/rendering/materials/Material.h"
#include "engine/rendering/frame/RenderSettings.h"
#include "game/common/Extensions.h"
#include "game/flow/director/WorldState.h"
#include "game/level/audio/LevelAudio.h"

namespace {

std::vector<engine::Ref<engine::Renderer>> RenderersBelow(engine::Transform* t) {
    std::vector<engine::Ref<engine::Renderer>> out;
    // A door without the child asked for yields an empty list, so the loops in Start simply do
    // nothing for it.
    if (!t) return out;
    for (engine::Renderer* r : t->GetGameObject()->GetComponentsInChildren<engine::Renderer>(true)) out.push_back(r);
    return out;
}

template <typename T>
T* FindOn(const char* objectName) {
    engine::GameObject* o = engine::GameObject::Find(objectName);
    return o ? o->GetComponent<T>() : nullptr;
}

}  // namespace

void EndSceneDoorOpener::Start() {
    engine::Transform* self = Transform();
    model = Extensions::GetChild(self, "Model");
    modelClosed = Extensions::GetChild(self, "Model-closed");
    if (engine::Transform* s = Extensions::GetChild(self, "Solid")) solid = s->GetGameObject();
    doorCollider = model ? model->GetGameObject()->GetComponent<engine::BoxCollider>() : nullptr;
    doorOpen = RenderersBelow(model);
    doorClosed = RenderersBelow(modelClosed);
    // The flags are cleared before anything can trigger, so the sequence begins from its first
    // step whatever values they held.
    open = fadeOutSounds = playBedMusic = audioSourcesFound = false;
    CheckKeys();
    // The open look is shown and the closed one hidden from the start; entering the door later
    // changes neither list.
    for (auto& r : doorOpen)
        if (r) r->SetEnabled(true);
    for (auto& r : doorClosed)
        if (r) r->SetEnabled(false);
}

void EndSceneDoorOpener::CheckKeys() {
    // No key is ever counted here: Start and each key pickup lead to the same result, the block
    // switched off.
    if (solid) solid->SetActive(false);
}

void EndSceneDoorOpener::OnTriggerEnter(engine::Collider* other) {
    if (!other || other->GetGameObject()->tag != "Sleepwalker") return;
    WorldState::SetState(WorldState::State::Outro);
    // Coming in again sets Outro once more but stops here, so the opening sound is not restarted
    // and the bed music is not armed a second time.
    if (open) return;
    open = true;
    playBedMusic = true;
    if (doorCollider) doorCollider->SetEnabled(false);
    // The opening sound has to be playing before Update next looks at the source, because a silent
    // source is its signal to start the bed music.
    if (engine::AudioSource* sound = Audio()) sound->Play();
    PlayAnimation.Invoke(this, PlayDoorAnimationEventArgs(PlayDoorAnimationEventArgs::AnimationType::Open));
}

void EndSceneDoorOpener::Update() {
    // The sources are gathered once, in the first frame seen in Playing. Until then the list is
    // empty and a fade would have nothing to lower.
    if (!audioSourcesFound && WorldState::CurrentState == WorldState::State::Playing) {
        audioSourcesFound = true;
        audioSources = LevelAudioSources(this);
    }
    engine::AudioSource* own = Audio();
    if (fadeOutSounds) {
        for (auto& ref : audioSources) {
            engine::AudioSource* s = ref.Get();
            // The door's own source is passed over because it carries the bed music while the
            // others fade. Sources without a clip are skipped before the clip's name is read
            // below.
            if (!s || !s->clip || s == own) continue;
            if (std::find(soundsNotToFade.begin(), soundsNotToFade.end(), s->clip->name) != soundsNotToFade.end())
                continue;
            s->volume -= DoorOpener::SOUND_FADE_PER_FRAME;
            if (s->volume <= 0.0f) s->SetEnabled(false);
        }
    }
    // The opening sound and the bed music share one source, so the clip is swapped only after the
    // first has ended. Clearing the flag makes this happen once: when the bed music itself ends,
    // it is not started again from here. The fade block stands above, so the first lowering comes
    // in the next frame.
    if (playBedMusic && own && !own->IsPlaying()) {
        own->clip = bedMusic;
        own->Play();
        fadeOutSounds = true;
        playBedMusic = false;
    }
}

void EndSceneDoorAnimationHandler::Start() {
    // The door is looked for on this same object; without one nothing is subscribed and the clip
    // is never asked for by it.
    if (auto* door = GameObject()->GetComponent<EndSceneDoorOpener>())
        door->PlayAnimation.Subscribe(engine::Delegate<engine::Object*, const PlayDoorAnimationEventArgs&>(
            this, &DoorAnimationHandler::Play));
}

void EndSceneWinCamera::Awake() {
    // The sky is searched for below this camera, the lights and the beam by name in the scene.
    // Whatever is not found stays null and Update leaves it out of the blend.
    if (engine::Transform* sky = Extensions::FindChildByName(GetTransform(), "NightSkyPlane"))
        nightSkyPlane = sky->GetGameObject()->GetComponent<engine::Renderer>();
    spotlight = FindOn<engine::Light>("Spotlight");
    lightbeam = FindOn<engine::Renderer>("light_beam");
    primaryLight = FindOn<engine::Light>("Directional light 1");
    secondaryLight = FindOn<engine::Light>("Directional light 2");
    // The two directional lights fade from the intensity they have now, so their starting values
    // must be read before Update changes them.
    if (primaryLight) primaryLightIntensityStart = primaryLight->intensity;
    if (secondaryLight) secondarylightIntensityStart = secondaryLight->intensity;
    ambientStart = engine::RenderSettings::AmbientLight();
    if (nightSkyPlane && nightSkyPlane->GetMaterial()) {
        nightSkyPlaneStart = nightSkyPlane->GetMaterial()->GetColor();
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
    // An end time of zero means the night has not begun. The first frame in Outro sets it, and
    // from then on the world state is not asked again.
    if (endTime == 0.0f) {
        if (WorldState::CurrentState != WorldState::State::Outro) return;
        endTime = now + secondsToFullSleep;
    }
    // Once started the night comes in full even when Rir reaches his bed (YouWin) before it is over, and the frame
    // that passes the end finishes it, so the night values are reached exactly.
    if (blendDone) return;
    blendDone = now > endTime;
    // Starting at 10 with 2 seconds, the end is 12: at 11 the share is 0.5 and the spotlight goes
    // from 1 to 3.5 on its way to 6. A duration of zero or less takes 1 at once, which also avoids
    // dividing by zero.
    const float p = blendDone || secondsToFullSleep <= 0.0f
                        ? 1.0f
                        : engine::Mathf::Clamp01((now - (endTime - secondsToFullSleep)) / secondsToFullSleep);
    if (spotlight) spotlight->intensity = engine::Mathf::Lerp(spotlightIntensityStart, spotlightIntensityEnd, p);
    if (nightSkyPlane && nightSkyPlane->GetMaterial())
        nightSkyPlane->GetMaterial()->SetColor(engine::Color::Lerp(nightSkyPlaneStart, nightSkyPlaneEnd, p));
    if (lightbeam && lightbeam->GetMaterial())
        lightbeam->GetMaterial()->SetColor("_TintColor", engine::Color::Lerp(lightbeamStart, lightbeamEnd, p));
    engine::RenderSettings::SetAmbientLight(engine::Color::Lerp(ambientStart, ambientEnd, p));
    if (primaryLight) primaryLight->intensity = engine::Mathf::Lerp(primaryLightIntensityStart, 0.0f, p);
    if (secondaryLight) secondaryLight->intensity = engine::Mathf::Lerp(secondarylightIntensityStart, 0.0f, p);
}

void EndSceneDoorOpener::RegisterType(engine::TypeRegistry& registry) {
    // Only these two settings are registered; the flags and found objects are run-time state that
    // Start and Update fill in.
    registry.Register<EndSceneDoorOpener, Script>("EndSceneDoorOpener")
        .Field("bedMusic", &EndSceneDoorOpener::bedMusic)
        .Field("soundsNotToFade", &EndSceneDoorOpener::soundsNotToFade);
}

void EndSceneDoorAnimationHandler::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<EndSceneDoorAnimationHandler, DoorAnimationHandler>("EndSceneDoorAnimationHandler");
}

void EndSceneWinCamera::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<EndSceneWinCamera, Behaviour>("EndSceneWinCamera")
        .Field("secondsToFullSleep", &EndSceneWinCamera::secondsToFullSleep)
        .Field("ambientEnd", &EndSceneWinCamera::ambientEnd)
        .Field("spotlightIntensityStart", &EndSceneWinCamera::spotlightIntensityStart)
        .Field("spotlightIntensityEnd", &EndSceneWinCamera::spotlightIntensityEnd);
}
