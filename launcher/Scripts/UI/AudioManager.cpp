/*
 * Turns navigation events into interface sounds and runs the launcher's music. An event's object
 * is classified, mapped to a kind of sound, looked up in the scene's table and played on the
 * effects source as one random clip. The music takes its own path: Initialize sets its ceiling,
 * SetMusic loads a clip and PlayMusic drives the interpolator that fades it. Unset scene
 * references are skipped.
 */
#include "launcher/Scripts/UI/AudioManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Random.h"
#include "engine/registry/TypeBuilder.h"
#include "launcher/Scripts/Misc/AudioSourceVolumeInterpolatee.h"
#include "launcher/Scripts/Misc/Interpolator.h"

namespace Corvane::Launcher {

void AudioManager::AudioAsset::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<AudioAsset>("LauncherAudioManager.AudioAsset")
        .Field("_clips", &AudioAsset::_clips)
        .Field("_type", &AudioAsset::_type);
}

void AudioManager::RegisterType(engine::TypeRegistry& registry) {
    registry.Enum<SoundType>("LauncherAudioManager.SoundType", SOUND_TYPE_NAMES);
    AudioAsset::RegisterType(registry);
    registry.Register<AudioManager, engine::Behaviour>("LauncherAudioManager")
        .Qualified("Corvane.Launcher.AudioManager", "Corvane.Launcher")
        .Field("_sfx", &AudioManager::_sfx)
        .Field("_music", &AudioManager::_music)
        .Field("_musicInterpolatee", &AudioManager::_musicInterpolatee)
        .Field("_musicInterpolator", &AudioManager::_musicInterpolator)
        .Field("_assets", &AudioManager::_assets);
}

AudioManager::SoundType AudioManager::HighlightSound(Target target) {
    return target == Target::GameSlot ? SoundType::GameHighlight : SoundType::NewsHighlight;
}

std::optional<AudioManager::SoundType> AudioManager::ClickSound(Target target) {
    switch (target) {
        case Target::GameSlot: return SoundType::GameSelect;
        case Target::NewsSlot: return SoundType::NewsSelect;
        case Target::StartItem: return SoundType::ExitLauncher;
        case Target::Other: break;
    }
    return std::nullopt;
}

void AudioManager::Initialize(AudioVolumes volumes) {
    if (_sfx) _sfx->volume = volumes.Sfx;
    // The music volume goes to the interpolatee as a maximum and not to the source, whose volume
    // starts at 0 and belongs to the fade.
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
    // Without a source, a clip or an interpolator the task completes at once, so a caller waiting
    // on the fade isn't held up.
    if (!_music || !_music->clip || !_musicInterpolator) co_return;
    co_await _musicInterpolator->SetTarget(state);
}

void AudioManager::Play(SoundType type) {
    for (const AudioAsset& asset : _assets) {
        if (asset.Type() != type) continue;
        Play(asset.Clips());
        // The search ends at the first row of the kind even if that row has no clips; a later row
        // is not tried.
        return;
    }
}

void AudioManager::Play(const std::vector<engine::Ref<engine::AudioClip>>& clips) {
    if (clips.empty()) return;
    // The index below relies on the upper bound being exclusive: three clips give 0, 1 or 2.
    const int pick = engine::Random::Range(0, static_cast<int>(clips.size()));
    Play(clips[static_cast<size_t>(pick)].Get());
}

void AudioManager::Play(engine::AudioClip* clip) {
    if (!_sfx || !clip) return;
    _sfx->clip = clip;
    _sfx->Play();
}

AudioManager::Target AudioManager::Classify(engine::GameObject* target) const {
    // No object, or no classifier set, counts as Other: a highlight then still plays the news
    // sound, while a click plays none.
    return target && classifyTarget ? classifyTarget(target) : Target::Other;
}

void AudioManager::OnHighlightChanged(engine::GameObject* target) { Play(HighlightSound(Classify(target))); }

void AudioManager::OnWasClicked(engine::GameObject* target) {
    if (auto sound = ClickSound(Classify(target))) Play(*sound);
}

void AudioManager::OnSelectionChanged(engine::GameObject*) {}

void AudioManager::OnApplicationFocus(bool focused) {
    // Muting leaves clip and volume untouched, so a fade's volume is not overwritten when the
    // focus changes.
    if (_sfx) _sfx->mute = !focused;
    if (_music) _music->mute = !focused;
}

}  // namespace Corvane::Launcher
