#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "launcher/Scripts/Core/ILauncherBridge.h"

namespace engine {
class AudioClip;
class AudioSource;
class TypeRegistry;
}  // namespace engine

namespace Corvane::Launcher {

class AudioSourceVolumeInterpolatee;
class Interpolator;

// The launcher's own sound, apart from the game's sound switch: the home game's music, faded in and out by an
// interpolator, and the interface sounds on a source of their own, both at the volumes the host game hands over.
// Both sources fall silent while the application lacks the focus.
class AudioManager final : public engine::Behaviour {
public:
    static void RegisterType(engine::TypeRegistry& registry);

    // Scene data.
    engine::Ref<engine::AudioSource> _sfx;
    engine::Ref<engine::AudioSource> _music;
    engine::Ref<AudioSourceVolumeInterpolatee> _musicInterpolatee;
    engine::Ref<Interpolator> _musicInterpolator;

    void Initialize(AudioVolumes volumes);
    // Silent until PlayMusic(true): looping, volume 0, no start of its own.
    void SetMusic(engine::AudioClip* clip);
    // Fades the music in or out; at once without music.
    engine::Task<void> PlayMusic(bool state);
    // An interface sound, replacing the one that sounds.
    void Play(engine::AudioClip* clip);

    void OnApplicationFocus(bool focused) override;
};

}  // namespace Corvane::Launcher
