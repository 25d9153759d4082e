/*
 * Turns the number of uncollected keys into the door's look and block, and the sleepwalker's
 * contact with its trigger into the end of the level. After Start has subscribed to
 * Key::KeyCountChanged, each pick-up leads to CheckKeys, which reads the count from Key's static
 * set. Entering the trigger sets the Outro state and raises PlayAnimation; staying in it puts the
 * bed music on the same audio source and sets the flag that makes Update fade the sounds it
 * gathered.
 */
#include "game/level/mechanisms/DoorOpener.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/registry/TypeBuilder.h"
#include "game/common/Extensions.h"
#include "game/flow/director/SceneManager.h"
#include "game/flow/director/WorldState.h"
#include "game/level/audio/LevelAudio.h"
#include "game/level/mechanisms/Key.h"

namespace {

using DoorHandler = engine::Delegate<engine::Object*, const KeyPickupEventArgs&>;

}  // namespace

std::vector<engine::Ref<engine::Renderer>> DoorOpener::RenderersBelow(engine::Transform* model) {
    std::vector<engine::Ref<engine::Renderer>> out;
    if (!model) return out;
    for (engine::Renderer* r : model->GetGameObject()->GetComponentsInChildren<engine::Renderer>(true))
        out.push_back(r);
    return out;
}

void DoorOpener::FadeLevelSounds(const std::vector<engine::Ref<engine::AudioSource>>& sources,
                                 const engine::AudioSource* own, const std::vector<std::string>& soundsNotToFade) {
    for (auto& ref : sources) {
        engine::AudioSource* s = ref.Get();
        if (!s || !s->clip || s == own) continue;
        if (std::find(soundsNotToFade.begin(), soundsNotToFade.end(), s->clip->name) != soundsNotToFade.end()) continue;
        // The step is per frame, not per second: a source at volume 1 is silent after about 100
        // frames.
        s->volume -= SOUND_FADE_PER_FRAME;
        if (s->volume <= 0.0f) s->SetEnabled(false);
    }
}

// The subscription is made here because Key::Awake clears KeyCountChanged: a handler added before
// a key wakes would be lost. The mode is stored before CheckKeys runs, since that method reads it.
void DoorOpener::Start() {
    open = false;
    engine::Transform* self = Transform();
    model = Extensions::GetChild(self, "Model");
    modelClosed = Extensions::GetChild(self, "Model-closed");
    if (engine::Transform* s = Extensions::GetChild(self, "Solid")) solid = s->GetGameObject();
    doorCollider = model ? model->GetGameObject()->GetComponent<engine::BoxCollider>() : nullptr;
    doorOpen = RenderersBelow(model);
    doorClosed = RenderersBelow(modelClosed);
    audioSourcesFound = false;
    fadeOutSounds = false;
    hard = SceneManager::IsHard();
    Key::KeyCountChanged.Subscribe(DoorHandler(this, &DoorOpener::KeyCountChanged));
    CheckKeys();
    // CheckKeys leaves the two models alone outside HARD levels, so there this call is what shows
    // the open one.
    ShowOpen(!hard || Key::HasAllKeys());
}

void DoorOpener::OnDestroy() { Key::KeyCountChanged.Unsubscribe(DoorHandler(this, &DoorOpener::KeyCountChanged)); }

void DoorOpener::KeyCountChanged(engine::Object*, const KeyPickupEventArgs&) { CheckKeys(); }

void DoorOpener::ShowOpen(bool shown) {
    for (auto& r : doorOpen)
        if (r) r->SetEnabled(shown);
    for (auto& r : doorClosed)
        if (r) r->SetEnabled(!shown);
}

void DoorOpener::CheckKeys() {
    if (hard) ShowOpen(Key::KeysLeft() <= 0);
    if (solid) solid->SetActive(Key::KeysLeft() > 0);
}

void DoorOpener::OnTriggerEnter(engine::Collider* other) {
    if (!other || other->GetGameObject()->tag != "Sleepwalker" || !Key::HasAllKeys()) return;
    // A woken sleepwalker may walk on into the door: a level being lost stays lost.
    if (LevelIsLost()) return;
    // Set ahead of the open check, so a second entry asks for Outro again while the collider,
    // sound and animation are handled once.
    WorldState::SetState(WorldState::State::Outro);
    if (open) return;
    open = true;
    if (doorCollider) doorCollider->SetEnabled(false);
    if (engine::AudioSource* sound = Audio()) sound->Play();
    PlayAnimation.Invoke(this, PlayDoorAnimationEventArgs(PlayDoorAnimationEventArgs::AnimationType::Open));
}

bool DoorOpener::LevelIsLost() {
    return WorldState::CurrentState == WorldState::State::Losing ||
           WorldState::CurrentState == WorldState::State::GameOver;
}

void DoorOpener::OnTriggerStay(engine::Collider* other) {
    if (!Key::HasAllKeys() || LevelIsLost() || !other || other->GetGameObject()->tag != "Sleepwalker") return;
    engine::AudioSource* sound = Audio();
    // The opening sound started in OnTriggerEnter is on the same source, so the music waits until
    // it has ended. Once the looped music plays, the same test keeps later calls from restarting
    // it.
    if (!sound || sound->IsPlaying()) return;
    sound->clip = bedMusic;
    // The lullaby plays on while the level is won: looped by the source, its passes join without the gap a
    // restart after its end would leave.
    sound->loop = true;
    sound->Play();
    fadeOutSounds = true;
}

void DoorOpener::Update() {
    if (!audioSourcesFound && WorldState::CurrentState == WorldState::State::Playing) {
        // Gathered once, in the first frame that finds the level in play; sources created
        // afterwards are not in the list and do not fade.
        audioSourcesFound = true;
        audioSources = LevelAudioSources(this);
    }
    if (fadeOutSounds) FadeLevelSounds(audioSources, Audio(), soundsNotToFade);
}

void DoorOpener::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<DoorOpener, Script>("DoorOpener")
        .Field("bedMusic", &DoorOpener::bedMusic)
        .Field("soundsNotToFade", &DoorOpener::soundsNotToFade);
}
