#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/utility/PlayState.h"
#include "core/utility/Sequence.h"
#include "core/utility/SequenceMode.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "scene-components/forwarders/ForwardedEvent.h"
#include "scene-components/forwarders/OnAudioFilterReadEventForwarder.h"
#include "scene-components/interpolation/InterpolateableStateBehaviour.h"

namespace engine {
class AudioSource;
class TypeRegistry;
}  // namespace engine

namespace CorvaneCore::Identifiable {

// Wraps an audio source: plays clips from a list in the order of a SequenceMode, on a volume scale of its own,
// reads and sets the playing position in samples and seconds, publishes its volume as the channel "Volume"
// (id 0), and records whether and what it plays, where, and how loud.
//
// The volume scale: Volume runs 0..1 and the source plays at Volume x maxVolume, so maxVolume is the loudest the
// source gets; a source set louder in scene data is turned down to it at creation. A maxVolume outside 0..1 is
// taken as limited to it (not a number as 0), and at 0 the source is silent and Volume reads 0.
//
// The clip list is `clips`, followed by the source's own clip when that is not among them.
//
// Its record: four flags in one byte (playing; Volume equals the start volume; Volume is exactly 0 or 1;
// Volume > 0), the playing clip's index as a signed byte (-1 for none), the clip sequence's own record, then the
// position in samples when a clip plays, then Volume as a float unless a flag already says it. Only the first
// 128 clips of a list can be recorded as playing; a later one is recorded as none, with an error line.
class ControlledAudioSource : public Interpolation::InterpolateableStateBehaviour {
public:
    using Clip = engine::Ref<engine::AudioClip>;
    using FilterReadHandler = Utility::OnAudioFilterReadEventForwarder::Handler;

    engine::Ref<engine::AudioSource> audioSource;
    std::vector<Clip> clips;
    Utility::SequenceMode sequence = Utility::SequenceMode::SequentialCycle;
    // Playing a clip prepares the source (clip, position) without starting it.
    bool disconnectAudioSource = false;
    float maxVolume = 1.0f;

    // The source's sound before it is played, on the audio thread, through a forwarder on the source's object
    // that exists while someone listens.
    virtual Utility::OnAudioFilterReadEventForwarder* OnAudioFilterReadEventForwarder();
    void AddOnAudioFilterRead(const FilterReadHandler& handler);
    void RemoveOnAudioFilterRead(const FilterReadHandler& handler);

    // The wrapped source; setting it: null clears it, a live audio source is taken (true), anything else is
    // refused.
    virtual engine::Object* ControlledObject() const;
    virtual bool SetControlledObject(engine::Object* value);

    // The clip list (built once), its length, one entry, and the length of the sequence over it.
    const std::vector<Clip>& InternalClips();
    virtual int ClipCount();
    virtual engine::AudioClip* Item(int index);
    virtual int ClipsLength() const;
    virtual bool IsInRange(int clipIndex);
    // The index of the source's clip in the sequence; -1 when it is not there.
    virtual int GetClipIndex() const;

    // The sequence's clip, then the sequence steps on; nothing happens when the list is empty.
    virtual void Play();
    // The sequence jumps to the index first; an index outside the list is logged and nothing happens.
    virtual void Play(int index);
    // Stops, takes the clip (at position 0) when the source has another, starts it unless
    // disconnectAudioSource, and sets the position to 0 again. Nothing happens for no clip.
    virtual void Play(engine::AudioClip* clip);
    virtual void Stop();
    virtual bool IsPlaying() const;
    virtual bool IsPlayingClip(const engine::AudioClip* clip) const;
    virtual bool IsPlayingClip(int index) const;
    // Playing; else Paused between the clip's first and last sample; else Stopped.
    Utility::PlayState GetPlayState() const;

    // Position in samples and seconds; -1 without a clip. A position the source refuses is ignored.
    virtual int TimeSamples() const;
    virtual void SetTimeSamples(int timeSamples);
    virtual float Time() const;
    // Seconds from the position in samples; setting it rounds to the nearest sample, halves to even.
    double SampleTime() const;
    void SetSampleTime(double seconds);
    // SampleTime, worked out at most once per frame and clip.
    double CachedSampleTime();
    // The clip's sample count and length in seconds; -1 without a clip.
    int ClipSamples() const;
    virtual float ClipLength() const;

    // 0..1 on this component's scale (see the class comment).
    virtual float Volume() const;
    virtual void SetVolume(float value);
    virtual bool PlayOnAwake() const;
    virtual bool Loop() const;
    virtual bool IgnoreListenerPause() const;
    virtual void SetIgnoreListenerPause(bool value);
    virtual engine::AudioClip* GetClip() const;
    virtual std::string ClipName() const;

    // "Muted", "Stopped" or "Playing: {clip} (Volume: {the source's own volume})".
    std::string ToString() const;

    // Nothing to report.
    Utility::ErrorBuilder ErrorCheck(Utility::ErrorBuilder builder) override { return builder; }

    void GetState(State::IWriter& writer) const override;
    void SetState(State::IReader& reader) override;

    void Awake() override;
    void Start() override;

    static void RegisterType(engine::TypeRegistry& registry);

protected:
    std::shared_ptr<Interpolation::IInterpolateeCollection> GetInterpolatees() override;

private:
    void StopInternal();
    // maxVolume as the source's share: limited to 0..1, 0 for not a number.
    float Scale() const;

    std::optional<std::vector<Clip>> internalClips_;
    std::unique_ptr<Utility::Sequence<Clip>> clipSequence_;
    float startVolume_ = 1.0f;
    int cachedSampleTimeFrame_ = -1;
    const engine::AudioClip* cachedSampleTimeAudioClip_ = nullptr;
    double cachedSampleTime_ = -1.0;
    Utility::ForwardedEvent<Utility::OnAudioFilterReadEventForwarder> filterRead_;
};

}  // namespace CorvaneCore::Identifiable
