/*
 * Plays a clip on a separate object that survives scene loads, and can fade the level's own
 * sources meanwhile. Start collects those sources, PlayClipOnce notes the active scene, and Update
 * fades only while that scene is still the active one.
 */
#include "game/level/audio/AudioHolder.h"

#include "engine/core/Scene.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/registry/TypeBuilder.h"
#include "game/level/audio/DestroyWhenDonePlaying.h"
#include "game/level/audio/LevelAudio.h"

namespace {

int ActiveSceneIndex() {
    engine::Scene* scene = engine::Scenes::Active();
    return scene ? scene->BuildIndex() : -1;
}

}  // namespace

void AudioHolder::Start() { audioSources = LevelAudioSources(this); }

void AudioHolder::PlayClipOnce(engine::AudioClip* clip, bool fadeOthers) {
    engine::GameObject* shot = engine::GameObject::Create("OneShot");
    engine::AudioSource* source = shot->AddComponent<engine::AudioSource>();
    // Looks up the audio source on the same object, hence added after it.
    shot->AddComponent<DestroyWhenDonePlaying>();
    engine::DontDestroyOnLoad(shot);
    if (source) {
        source->clip = clip;
        source->Play();
    }
    // Each call overwrites this, so a later call without fading stops a running fade.
    fadeOtherSounds = fadeOthers;
    startingScene = ActiveSceneIndex();
}

void AudioHolder::Update() {
    if (!fadeOtherSounds || ActiveSceneIndex() != startingScene) return;
    // Linear fade: at speed 6 a frame of 0.02 seconds takes 0.12 off the volume.
    for (auto& ref : audioSources)
        if (engine::AudioSource* s = ref.Get()) s->volume -= fadeoutSpeed * engine::Time::DeltaTime();
}

void AudioHolder::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<AudioHolder, Behaviour>("AudioHolder").Field("fadeoutSpeed", &AudioHolder::fadeoutSpeed);
}
