/*
 * Turns a progress value into a sound's volume, then starts or stops the source to match.
 */
#include "launcher/Scripts/Misc/AudioSourceVolumeInterpolatee.h"

#include "engine/audio/AudioSource.h"
#include "engine/math/Mathf.h"
#include "engine/registry/TypeRegistry.h"

namespace Corvane::Launcher {

void AudioSourceVolumeInterpolatee::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<AudioSourceVolumeInterpolatee, engine::Behaviour>("AudioSourceVolumeInterpolatee")
        .Qualified("Corvane.Launcher.AudioSourceVolumeInterpolatee", "Corvane.Launcher")
        .Field("_maxVolume", &AudioSourceVolumeInterpolatee::_maxVolume)
        .Field("_audioSource", &AudioSourceVolumeInterpolatee::_audioSource);
}

void AudioSourceVolumeInterpolatee::SetT(float value) {
    engine::AudioSource* source = _audioSource.Get();
    if (!source) return;
    // Limited before the tests below, so a negative value counts as silence: with _maxVolume 0.8,
    // 0.5 gives volume 0.4, 1.5 gives 1, and -0.1 gives 0, which stops a playing source.
    source->volume = engine::Mathf::Clamp01(_maxVolume * value);
    if (!source->IsPlaying()) {
        if (source->volume > 0.0f) source->Play();
    } else if (source->volume <= 0.0f) {
        source->Stop();
    }
}

}  // namespace Corvane::Launcher
