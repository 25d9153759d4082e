#pragma once

#include <functional>
#include <memory>

#include "engine/math/Vector3.h"

namespace engine {

class AudioClip;
class AudioFilterChain;

// What an audio source asks of its voice each time something changed and every frame while it sounds.
struct AudioVoiceSettings {
    float gain = 1.0f;  // source volume x master volume, 0 when muted
    float pitch = 1.0f;
    bool loop = false;
    bool paused = false;  // the source or the listener's pause holds it
    float spatialBlend = 0.0f;
    Vector3 position;
};

// The output side of one audio source. The source keeps the playback clock on the main thread; a backend with a
// device starts, holds and mixes its sounds here. The built-in voice outputs nothing. A voice keeps what it needs
// of a clip (its device buffer), so the clip may go while it sounds.
class AudioVoice {
public:
    virtual ~AudioVoice() = default;

    // Starts the clip at a position in seconds (a sounding clip restarts there).
    virtual void Start(const AudioClip& clip, float seconds) {}
    // The clip ends (one-shots too).
    virtual void Stop() {}
    virtual void Apply(const AudioVoiceSettings& settings) {}
    // A fire-and-forget sound over the clip, at a gain relative to the source's.
    virtual void StartOneShot(const AudioClip& clip, float volumeScale) {}
    // The source's filter chain: a clip started while it has readers plays through it on the audio thread.
    virtual void SetFilter(std::shared_ptr<AudioFilterChain> chain) {}

    // Which voice new sources of the current runtime get: the factory when one is set (kept in its Backends as an
    // AudioVoiceFactory; tests), else the runtime's AudioBackend system, else the built-in silent voice. An empty
    // factory removes it.
    static void SetFactory(std::function<std::unique_ptr<AudioVoice>()> factory);
    static std::unique_ptr<AudioVoice> Create();
};

// The audio backend's maker of voices, one per runtime (Runtime::Backends()).
struct AudioVoiceFactory {
    std::function<std::unique_ptr<AudioVoice>()> create;
};

}  // namespace engine
