#include "launcher/Scripts/UI/AudioManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/registry/TypeRegistry.h"
#include "launcher/Scripts/Misc/AudioSourceVolumeInterpolatee.h"
#include "launcher/Scripts/Misc/Interpolator.h"

namespace Corvane::Launcher {

void AudioManager::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<AudioManager, engine::Behaviour>("LauncherAudioManager")
        .Qualified("Corvane.Launcher.AudioManager", "Corvane.Launcher")
        .Field("_sfx", &AudioManager::_sfx)
        .Field("_music", &AudioManager::_music)
        .Field("_musicInterpolatee", &AudioManager::_musicInterpolatee)
        .Field("_musicInterpolator", &AudioManager::_musicInterpolator);
}

void AudioManager::Initialize(AudioVolumes volumes) {
    if (_sfx) _sfx->volume = volumes.Sfx;
    if (_musicInterpolatee) _musicInterpolatee->SetMaxVolume(volumes.Music);
}

void AudioManager::SetMusic(engine::AudioClip* clip) {
    if (!_music) return;
    _music->playOnAwake = false;
    _music->loop = true;
    _music->volume = 0.0f;
    _music->clip = clip;
}

engine::Task<void> AudioManager::PlayMusic(bool state) {
    co_await engine::BindOwner(this);
    if (!_music || !_music->clip || !_musicInterpolator) co_return;
    co_await _musicInterpolator->SetTarget(state);
}

void AudioManager::Play(engine::AudioClip* clip) {
    if (!_sfx || !clip) return;
    _sfx->clip = clip;
    _sfx->Play();
}

void AudioManager::OnApplicationFocus(bool focused) {
    if (_sfx) _sfx->mute = !focused;
    if (_music) _music->mute = !focused;
}

}  // namespace Corvane::Launcher
