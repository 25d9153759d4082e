#include "game/level/audio/LevelAudio.h"

#include <cmath>

#include "engine/animation/Animation.h"
#include "engine/core/Scene.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Random.h"
#include "engine/registry/TypeBuilder.h"
#include "game/common/Extensions.h"
#include "game/flow/director/TimeManager.h"
#include "game/flow/director/WorldState.h"

namespace {

int ActiveSceneIndex() {
    engine::Scene* scene = engine::Scenes::Active();
    return scene ? scene->BuildIndex() : -1;
}

}  // namespace

std::vector<engine::Ref<engine::AudioSource>> LevelAudioSources(const engine::Component* near) {
    std::vector<engine::Ref<engine::AudioSource>> out;
    const engine::Scene* scene = near && near->GetGameObject() ? near->GetGameObject()->GetScene() : nullptr;
    for (engine::AudioSource* s : engine::FindObjectsOfType<engine::AudioSource>())
        if (s->GetGameObject()->GetScene() == scene) out.push_back(s);
    return out;
}

// ---- World music ----

void WorldMusicPlayer::SwitchMusic(engine::AudioClip* clip) {
    mainMusic = clip;
    if (engine::AudioSource* source = Audio()) {
        source->clip = clip;
        source->volume = normalVolume;
        source->Play();
    }
}

void WorldMusicPlayer::Start() {
    engine::AudioSource* danger = GameObject()->AddComponent<engine::AudioSource>();
    if (danger) {
        danger->playOnAwake = false;
        danger->clip = dangerSound;
        danger->volume = dangerVolume;
        danger->loop = true;
        dangerSource = danger;
    }
    SwitchMusic(mainMusic.Get());
}

void WorldMusicPlayer::Update() {
    if (!audioSourcesFound && WorldState::CurrentState == WorldState::State::Playing) {
        audioSourcesFound = true;
        audioSources = LevelAudioSources(this);
    }
    if (audioSourcesFound)
        for (auto& ref : audioSources)
            if (engine::AudioSource* s = ref.Get(); s && s->clip) s->pitch = TimeManager::Pitch();
    const bool danger = WorldState::CurrentSubState == WorldState::SubState::OnTheWayToDestruction;
    if (!playingDanger && danger) {
        if (dangerSource) dangerSource->volume = dangerVolume;
        playingDanger = true;
    } else if (playingDanger && !danger) {
        if (dangerSource) dangerSource->volume = 0.0f;
        playingDanger = false;
    }
}

void MusicSwitcher::Start() {
    if (engine::GameObject* o = engine::GameObject::Find("WorldMusic")) music = o->GetComponent<WorldMusicPlayer>();
}

void MusicSwitcher::OnTriggerEnter(engine::Collider* other) {
    if (hasBeenTriggered || !newMusic || !other || other->GetTransform()->Root()->GetGameObject()->name != "Player")
        return;
    hasBeenTriggered = true;
    if (music) music->SwitchMusic(newMusic.Get());
}

// ---- One-shots ----

void AudioHolder::Start() { audioSources = LevelAudioSources(this); }

void AudioHolder::PlayClipOnce(engine::AudioClip* clip, bool fadeOthers) {
    engine::GameObject* shot = engine::GameObject::Create("OneShot");
    engine::AudioSource* source = shot->AddComponent<engine::AudioSource>();
    shot->AddComponent<DestroyWhenDonePlaying>();
    engine::DontDestroyOnLoad(shot);
    if (source) {
        source->clip = clip;
        source->Play();
    }
    fadeOtherSounds = fadeOthers;
    startingScene = ActiveSceneIndex();
}

void AudioHolder::Update() {
    if (!fadeOtherSounds || ActiveSceneIndex() != startingScene) return;
    for (auto& ref : audioSources)
        if (engine::AudioSource* s = ref.Get()) s->volume -= fadeoutSpeed * engine::Time::DeltaTime();
}

void DestroyWhenDonePlaying::Start() {
    source = GetGameObject()->GetComponent<engine::AudioSource>();
    if (!source) engine::Object::DestroyImmediate(GetGameObject());
}

void DestroyWhenDonePlaying::Update() {
    if (source && !source->IsPlaying()) engine::Object::Destroy(GetGameObject());
}

// ---- Cross-fade ----

void AudioSourceTransition::SetTargetT(float value) {
    if (value == targetT) return;
    targetT = value;
    SetEnabled(true);
}

::Interpolation AudioSourceTransition::CurrentInterpolation() const {
    return t <= targetT ? transitionToDestinationInterpolation : transitionToOriginInterpolation;
}

float AudioSourceTransition::Duration() const {
    return t <= targetT ? transitionToDestinationDuration : transitionToOriginDuration;
}

void AudioSourceTransition::Update() {
    const float duration = Duration();
    t = duration > 0.0f ? engine::Mathf::MoveTowards(t, targetT, engine::Time::DeltaTime() / duration) : targetT;
    const float v = Interpolate::Get(t, CurrentInterpolation());
    if (destination) destination->volume = v;
    if (origin) origin->volume = 1.0f - v;
    if (t == targetT) SetEnabled(false);
}

// ---- Small players ----

void PlaybedSound::Start() {
    if (engine::Transform* top = Extensions::GetTopLevelTransform(this))
        bedAudioSource = top->GetGameObject()->GetComponent<engine::AudioSource>();
}

void PlaybedSound::PlayBedSound() {
    if (bedAudioSource) bedAudioSource->Play();
}

void AnimationEvents::PlayStepSound() {
    engine::AudioSource* source = Audio();
    if (!source || !source->Enabled() || steps.empty()) return;
    source->clip = Extensions::GetRandomElement(steps);
    source->pitch = engine::Random::Range(pitchMinimum, pitchMaximum);
    source->Play();
}

void AnimationTrigger::Start() {
    engine::Animation* player = GameObject()->GetComponentInChildren<engine::Animation>(true);
    engine::AnimationClip* clip = player ? player->GetClip(targetAnimationClip) : nullptr;
    if (!clip) return;
    for (int frame : triggerFrames) {
        engine::AnimationEvent e;
        e.time = static_cast<float>(frame) / clip->frameRate;
        e.functionName = targetFunctionName;
        e.messageOptions = engine::SendMessageOptions::DontRequireReceiver;
        clip->AddEvent(e);
    }
}

void HandleAudioListener::Start() {
    if (listenerPrefab)
        listener = engine::Instantiate(listenerPrefab.Get(), engine::Vector3::Zero(), engine::Quaternion::Identity());
}

void HandleAudioListener::FixedUpdate() {
    if (listener) listener->GetTransform()->SetPosition(Transform()->Position());
}

void WorldMusicPlayer::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<WorldMusicPlayer, Script>("WorldMusicPlayer")
        .Field("mainMusic", &WorldMusicPlayer::mainMusic)
        .Field("dangerSound", &WorldMusicPlayer::dangerSound)
        .Field("dangerVolume", &WorldMusicPlayer::dangerVolume)
        .Field("normalVolume", &WorldMusicPlayer::normalVolume);
}

void MusicSwitcher::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<MusicSwitcher, Behaviour>("MusicSwitcher").Field("newMusic", &MusicSwitcher::newMusic);
}

void AudioHolder::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<AudioHolder, Behaviour>("AudioHolder").Field("fadeoutSpeed", &AudioHolder::fadeoutSpeed);
}

void DestroyWhenDonePlaying::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<DestroyWhenDonePlaying, Behaviour>("DestroyWhenDonePlaying");
}

void AudioSourceTransition::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<AudioSourceTransition, Behaviour>("AudioSourceTransition")
        .Field("origin", &AudioSourceTransition::origin)
        .Field("destination", &AudioSourceTransition::destination)
        .Field("transitionToOriginDuration", &AudioSourceTransition::transitionToOriginDuration)
        .Field("transitionToDestinationDuration", &AudioSourceTransition::transitionToDestinationDuration)
        .Method("TransitionToOrigin", &AudioSourceTransition::TransitionToOrigin)
        .Method("TransitionToDestination", &AudioSourceTransition::TransitionToDestination);
}

void PlaybedSound::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<PlaybedSound, Script>("PlaybedSound").Method("PlayBedSound", &PlaybedSound::PlayBedSound);
}

void AnimationEvents::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<AnimationEvents, Script>("AnimationEvents")
        .Field("pitchMinimum", &AnimationEvents::pitchMinimum)
        .Field("pitchMaximum", &AnimationEvents::pitchMaximum)
        .Field("steps", &AnimationEvents::steps)
        .Method("PlayStepSound", &AnimationEvents::PlayStepSound);
}

void AnimationTrigger::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<AnimationTrigger, Script>("AnimationTrigger")
        .Field("targetAnimationClip", &AnimationTrigger::targetAnimationClip)
        .Field("triggerFrames", &AnimationTrigger::triggerFrames)
        .Field("targetFunctionName", &AnimationTrigger::targetFunctionName);
}

void HandleAudioListener::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<HandleAudioListener, Script>("HandleAudioListener")
        .Field("listenerPrefab", &HandleAudioListener::listenerPrefab);
}
