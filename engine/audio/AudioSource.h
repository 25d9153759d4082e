#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFilterChain.h"
#include "engine/audio/AudioVoice.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/mixer/AudioMixer.h"

namespace engine {

class TypeRegistry;

// Plays a clip from a scene object. The source keeps the playback clock: every frame a sounding clip moves on by
// the real (unscaled) frame time x pitch, so the game's time scale does not slow sounds down; the listener's
// pause holds it unless ignoreListenerPause is set. At the clip's end it stops, or starts over when looping.
// Output goes through an AudioVoice (AudioVoice::Create), made when the source first sounds and given back when it
// is destroyed, so silent sources hold no device voice.
class AudioSource : public Behaviour {
public:
    AudioSource();
    ~AudioSource() override;

    Ref<AudioClip> clip;
    float volume = 1.0f;  // 0..1 (the voice gets it clamped)
    float pitch = 1.0f;   // playback speed
    bool loop = false;
    bool mute = false;
    float spatialBlend = 0.0f;  // 0 flat, 1 placed in the scene
    bool playOnAwake = true;    // plays the clip whenever the source is enabled
    bool ignoreListenerPause = false;
    // The mixer group the source plays through: its volume and those of the groups above it scale the source's.
    // Scene data names the mixer (a resource) and the group's name (empty: the mixer's master group); no mixer:
    // straight to the listener.
    Ref<AudioMixer> outputMixer;
    std::string outputGroup;
    AudioMixerGroup* OutputAudioMixerGroup() const;
    void SetOutputAudioMixerGroup(AudioMixerGroup* group);

    // From the start (a playing clip restarts); nothing without a clip.
    void Play();
    // Ends the clip and every one-shot; the position goes back to 0.
    void Stop();
    // Holds the clip and its one-shots where they are.
    void Pause();
    void UnPause();
    // The clip or a one-shot sounds; false while paused.
    bool IsPlaying() const;
    // Playback position in seconds.
    float Time() const { return static_cast<float>(time_); }
    // Clamped to the clip; 0 without one.
    void SetTime(float seconds);
    // Playback position in samples (frames per channel, AudioClip::SampleCount); 0 without a clip.
    int TimeSamples() const;
    // Refuses (false, nothing changes) a position outside the clip, 0 <= samples < its sample count (0 is always
    // the start), and any position without a clip; the caller decides whether that is worth a message.
    bool SetTimeSamples(int samples);
    // Plays a clip over whatever the source plays, at volume x volumeScale; it ends by itself.
    void PlayOneShot(AudioClip* oneShot, float volumeScale = 1.0f);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;
    // True while the source holds an output voice (from its first sound until it is destroyed).
    bool HasVoice() const { return voice_ != nullptr; }

private:
    void Advance(float seconds);
    void EndClip();
    AudioVoiceSettings Settings() const;
    AudioVoice& Voice();
    // Finds the filter readers on the object (IAudioFilterReader); true when the source had none and has some now.
    bool RefreshFilters();

    std::unique_ptr<AudioVoice> voice_;
    std::shared_ptr<AudioFilterChain> filters_;  // made when the first reader shows up
    std::vector<float> oneShotsLeft_;            // seconds of each one-shot still to play
    // Seconds; double, so that a position set in samples reads back as the same sample.
    double time_ = 0.0;
    bool playing_ = false;
    bool paused_ = false;

public:
    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
