#include "game/level/credits/EndSceneDoorOpener.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/registry/TypeBuilder.h"
#include "game/common/Extensions.h"
#include "game/flow/director/WorldState.h"
#include "game/level/audio/LevelAudio.h"

namespace {

std::vector<engine::Ref<engine::Renderer>> RenderersBelow(engine::Transform* t) {
    std::vector<engine::Ref<engine::Renderer>> out;
    if (!t) return out;
    for (engine::Renderer* r : t->GetGameObject()->GetComponentsInChildren<engine::Renderer>(true)) out.push_back(r);
    return out;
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
    open = fadeOutSounds = playBedMusic = audioSourcesFound = false;
    CheckKeys();
    for (auto& r : doorOpen)
        if (r) r->SetEnabled(true);
    for (auto& r : doorClosed)
        if (r) r->SetEnabled(false);
}

void EndSceneDoorOpener::CheckKeys() {
    if (solid) solid->SetActive(false);
}

void EndSceneDoorOpener::OnTriggerEnter(engine::Collider* other) {
    if (!other || other->GetGameObject()->tag != "Sleepwalker") return;
    WorldState::SetState(WorldState::State::Outro);
    if (open) return;
    open = true;
    playBedMusic = true;
    if (doorCollider) doorCollider->SetEnabled(false);
    if (engine::AudioSource* sound = Audio()) sound->Play();
    PlayAnimation.Invoke(this, PlayDoorAnimationEventArgs(PlayDoorAnimationEventArgs::AnimationType::Open));
}

void EndSceneDoorOpener::Update() {
    if (!audioSourcesFound && WorldState::CurrentState == WorldState::State::Playing) {
        audioSourcesFound = true;
        audioSources = LevelAudioSources(this);
    }
    engine::AudioSource* own = Audio();
    if (fadeOutSounds) {
        for (auto& ref : audioSources) {
            engine::AudioSource* s = ref.Get();
            if (!s || !s->clip || s == own) continue;
            if (std::find(soundsNotToFade.begin(), soundsNotToFade.end(), s->clip->name) != soundsNotToFade.end())
                continue;
            s->volume -= DoorOpener::SOUND_FADE_PER_FRAME;
            if (s->volume <= 0.0f) s->SetEnabled(false);
        }
    }
    if (playBedMusic && own && !own->IsPlaying()) {
        own->clip = bedMusic;
        own->Play();
        fadeOutSounds = true;
        playBedMusic = false;
    }
}

void EndSceneDoorOpener::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<EndSceneDoorOpener, Script>("EndSceneDoorOpener")
        .Field("bedMusic", &EndSceneDoorOpener::bedMusic)
        .Field("soundsNotToFade", &EndSceneDoorOpener::soundsNotToFade);
}
