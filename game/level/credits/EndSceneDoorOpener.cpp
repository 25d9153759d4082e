/*
 * Plays the credits door's sequence: the sleepwalker's entry sets Outro, sounds the opening and
 * raises the animation event, and Update then waits for the door's source to fall silent before
 * giving it the bed music. Finding the door's renderers and lowering the other sounds are left to
 * DoorOpener's shared helpers. The fade flag and the source are also what the credits door
 * interface hands out.
 */
#include "game/level/credits/EndSceneDoorOpener.h"

#include "engine/physics/Collider.h"
#include "engine/registry/TypeBuilder.h"
#include "game/common/Extensions.h"
#include "game/flow/director/WorldState.h"
#include "game/level/audio/LevelAudio.h"

void EndSceneDoorOpener::Start() {
    engine::Transform* self = Transform();
    model = Extensions::GetChild(self, "Model");
    modelClosed = Extensions::GetChild(self, "Model-closed");
    if (engine::Transform* s = Extensions::GetChild(self, "Solid")) solid = s->GetGameObject();
    doorCollider = model ? model->GetGameObject()->GetComponent<engine::BoxCollider>() : nullptr;
    doorOpen = DoorOpener::RenderersBelow(model);
    doorClosed = DoorOpener::RenderersBelow(modelClosed);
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
    // Everything below runs for the first entry only; a later one just sets Outro again.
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
    // The own source is passed along with the names not to fade, since by now it plays the bed
    // music.
    if (fadeOutSounds) DoorOpener::FadeLevelSounds(audioSources, own, soundsNotToFade);
    // Without a source the flag stays set and neither the music nor the fade begins.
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
