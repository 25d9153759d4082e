/*
 * Plays, stops, positions and scales the volume of one wrapped engine audio source, and saves and
 * restores what it is doing. Awake has to come first for indexed and sequenced playing: it limits
 * the source's volume, notes the start volume and builds the sequence over the clip list.
 * Sequenced and indexed Play calls end in the Play that takes a clip, which handles the source
 * itself. Position and volume calls go straight to the source, and without one they do nothing or
 * return a fallback value. GetState and SetState must keep the same order and the same conditions.
 */
#include "scene-components/identifiable/ControlledAudioSource.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "core/state/BooleanReader.h"
#include "core/state/BooleanWriter.h"
#include "core/state/IReader.h"
#include "core/state/IWriter.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/core/Time.h"
#include "engine/registry/TypeRegistry.h"
#include "scene-components/identifiable/ControlledObject.h"
#include "scene-components/interpolation/DelegateInterpolatee.h"
#include "scene-components/interpolation/InterpolateeDictionary.h"

namespace CorvaneCore::Identifiable {

namespace {
// The largest clip index the record's signed byte holds.
constexpr int MAX_RECORDED_INDEX = 127;

// The host is the object the audio source sits on, which need not be the one holding this
// component; no source gives no host.
engine::GameObject* AudioHostOf(const engine::AudioSource* source) {
    return source ? source->GetGameObject() : nullptr;
}
}  // namespace

// ---------------------------------------------------------------- events and the wrapped source

Utility::OnAudioFilterReadEventForwarder* ControlledAudioSource::OnAudioFilterReadEventForwarder() {
    return filterRead_.Forwarder(AudioHostOf(audioSource.Get()));
}

void ControlledAudioSource::AddOnAudioFilterRead(const FilterReadHandler& handler) {
    filterRead_.Add(AudioHostOf(audioSource.Get()), handler);
}

void ControlledAudioSource::RemoveOnAudioFilterRead(const FilterReadHandler& handler) { filterRead_.Remove(handler); }

engine::Object* ControlledAudioSource::ControlledObject() const { return audioSource.Get(); }

// Only the reference changes here: a clip list already built, the sequence and the start volume
// stay as they were made. The qualified name finds the class although a member function is also
// called ControlledObject, because lookup before :: ignores functions.
bool ControlledAudioSource::SetControlledObject(engine::Object* value) {
    return ControlledObject::Set(audioSource, value);
}

// ---------------------------------------------------------------- the clip list

const std::vector<ControlledAudioSource::Clip>& ControlledAudioSource::InternalClips() {
    // After the first call the cached list is returned, so later changes to clips or to the
    // source's clip do not show. Indices therefore stay stable, which recorded indices depend on.
    if (internalClips_) return *internalClips_;
    engine::AudioClip* own = GetClip();
    std::vector<Clip> list = clips;
    // Compared by pointer: a clip and a reference to it compare both ways in C++20, which clang finds ambiguous.
    auto isOwn = [own](const Clip& clip) { return clip.Get() == own; };
    // With clips A and B and the source holding C, the list is A, B, C and C gets index 2. If the
    // source holds B, the list stays A, B. Empty entries in clips are kept, so they take up an
    // index too.
    if (own && std::find_if(clips.begin(), clips.end(), isOwn) == clips.end()) list.emplace_back(own);
    internalClips_ = std::move(list);
    return *internalClips_;
}

int ControlledAudioSource::ClipCount() { return static_cast<int>(InternalClips().size()); }

engine::AudioClip* ControlledAudioSource::Item(int index) {
    // An index in range can still give null, when the entry's reference is empty.
    return IsInRange(index) ? InternalClips()[static_cast<size_t>(index)].Get() : nullptr;
}

// Counts the sequence, not the list, so it is 0 until Awake has run even if ClipCount is not.
int ControlledAudioSource::ClipsLength() const { return clipSequence_ ? clipSequence_->Count() : 0; }

bool ControlledAudioSource::IsInRange(int clipIndex) { return clipIndex >= 0 && clipIndex < ClipCount(); }

int ControlledAudioSource::GetClipIndex() const {
    engine::AudioClip* own = GetClip();
    if (!own || !clipSequence_) return -1;
    return clipSequence_->IndexOf(Clip(own));
}

// ---------------------------------------------------------------- playing

void ControlledAudioSource::Play() {
    // The sequence is asked before the source is checked, so it is used even when there is no
    // source to play on.
    if (clipSequence_) Play(clipSequence_->Get(sequence).Get());
}

void ControlledAudioSource::Play(int index) {
    if (clipSequence_) Play(clipSequence_->Get(index, sequence).Get());
}

void ControlledAudioSource::Play(engine::AudioClip* clip) {
    // No clip (an empty list, an index outside it, a clip that is gone) leaves the source as it is: starting a
    // clip-less source would only have silenced what it played.
    engine::AudioSource* source = audioSource.Get();
    if (!clip || !source) return;
    StopInternal();
    // Assigning only a different clip leaves a replayed one in place; its rewind then comes from
    // the last line of this method.
    if (source->clip.Get() != clip) {
        source->clip = clip;
        SetTimeSamples(0);
    }
    // With disconnectAudioSource set, the source stays stopped but holds the clip, ready at
    // position 0.
    if (!disconnectAudioSource) source->Play();
    SetTimeSamples(0);
}

void ControlledAudioSource::Stop() { StopInternal(); }

void ControlledAudioSource::StopInternal() {
    if (engine::AudioSource* source = audioSource.Get()) source->Stop();
}

bool ControlledAudioSource::IsPlaying() const {
    const engine::AudioSource* source = audioSource.Get();
    return source && source->IsPlaying();
}

bool ControlledAudioSource::IsPlayingClip(const engine::AudioClip* clip) const {
    return IsPlaying() && GetClip() == clip;
}

bool ControlledAudioSource::IsPlayingClip(int index) const { return IsPlaying() && index == GetClipIndex(); }

Utility::PlayState ControlledAudioSource::GetPlayState() const {
    // Playing has to be tested first, as a playing source usually has a position inside the clip
    // too. When not playing, a 48000-sample clip at 12000 reads Paused, while position 0, or -1
    // for no clip, reads Stopped.
    if (IsPlaying()) return Utility::PlayState::Playing;
    const int position = TimeSamples();
    if (position > 0 && position < ClipSamples()) return Utility::PlayState::Paused;
    return Utility::PlayState::Stopped;
}

// ---------------------------------------------------------------- position

int ControlledAudioSource::TimeSamples() const {
    const engine::AudioSource* source = audioSource.Get();
    return source && source->clip ? source->TimeSamples() : -1;
}

void ControlledAudioSource::SetTimeSamples(int timeSamples) {
    // A position the source refuses (outside the clip) leaves it where it is.
    engine::AudioSource* source = audioSource.Get();
    if (source && source->clip) source->SetTimeSamples(timeSamples);
}

float ControlledAudioSource::Time() const {
    const engine::AudioSource* source = audioSource.Get();
    return source && source->clip ? source->Time() : -1.0f;
}

double ControlledAudioSource::SampleTime() const {
    const engine::AudioClip* clip = GetClip();
    const int samples = ClipSamples();
    if (!clip || samples <= 0) return -1.0;
    // Length over sample count is the duration of one sample. A clip of 2 seconds with 96000
    // samples at position 24000 gives 2 / 96000 x 24000 = 0.5 seconds.
    return static_cast<double>(clip->length) / samples * TimeSamples();
}

void ControlledAudioSource::SetSampleTime(double seconds) {
    const engine::AudioClip* clip = GetClip();
    // A zero length would divide by zero below, and a value that is not a number would pass
    // through the clamp into the integer cast.
    if (!clip || clip->length <= 0.0f || !std::isfinite(seconds)) return;
    // nearbyint rounds in the default mode, to the nearest with halves to even.
    const double samples = std::nearbyint(ClipSamples() / static_cast<double>(clip->length) * seconds);
    // Limiting before the cast matters because casting a double outside the range of int is
    // undefined. Results below -1 become -1, which still lies outside the clip. For 96000 samples
    // over 2 seconds, 0.5 seconds becomes sample 24000.
    SetTimeSamples(static_cast<int>(std::clamp(samples, -1.0, 2147483647.0)));
}

double ControlledAudioSource::CachedSampleTime() {
    const int frame = engine::Time::FrameCount();
    const engine::AudioClip* clip = GetClip();
    // A position set later in the same frame does not show here until the next frame, unless the
    // clip changes as well.
    if (frame != cachedSampleTimeFrame_ || clip != cachedSampleTimeAudioClip_) {
        cachedSampleTimeFrame_ = frame;
        cachedSampleTimeAudioClip_ = clip;
        cachedSampleTime_ = SampleTime();
    }
    return cachedSampleTime_;
}

int ControlledAudioSource::ClipSamples() const {
    const engine::AudioClip* clip = GetClip();
    // The count is compared as 64 bits and capped at the largest int, so the cast cannot wrap to a
    // negative number.
    return clip ? static_cast<int>(std::min<int64_t>(clip->SampleCount(), 2147483647)) : -1;
}

float ControlledAudioSource::ClipLength() const {
    const engine::AudioClip* clip = GetClip();
    return clip ? clip->length : -1.0f;
}

// ---------------------------------------------------------------- volume and flags

float ControlledAudioSource::Scale() const { return std::isnan(maxVolume) ? 0.0f : std::clamp(maxVolume, 0.0f, 1.0f); }

float ControlledAudioSource::Volume() const {
    const engine::AudioSource* source = audioSource.Get();
    const float scale = Scale();
    // Undoes the scaling in SetVolume: with maxVolume 0.5, a source at 0.25 reads 0.5. The test
    // for a positive scale avoids dividing by zero.
    return source && scale > 0.0f ? source->volume / scale : 0.0f;
}

void ControlledAudioSource::SetVolume(float value) {
    engine::AudioSource* source = audioSource.Get();
    if (!source) return;
    // Not a number is caught first, since clamp would hand it through unchanged.
    const float limited = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    source->volume = limited * Scale();
}

bool ControlledAudioSource::PlayOnAwake() const {
    const engine::AudioSource* source = audioSource.Get();
    return source && source->playOnAwake;
}

bool ControlledAudioSource::Loop() const {
    const engine::AudioSource* source = audioSource.Get();
    return source && source->loop;
}

bool ControlledAudioSource::IgnoreListenerPause() const {
    const engine::AudioSource* source = audioSource.Get();
    return source && source->ignoreListenerPause;
}

void ControlledAudioSource::SetIgnoreListenerPause(bool value) {
    if (engine::AudioSource* source = audioSource.Get()) source->ignoreListenerPause = value;
}

engine::AudioClip* ControlledAudioSource::GetClip() const {
    const engine::AudioSource* source = audioSource.Get();
    return source ? source->clip.Get() : nullptr;
}

std::string ControlledAudioSource::ClipName() const {
    const engine::AudioClip* clip = GetClip();
    return clip ? clip->name : std::string();
}

std::string ControlledAudioSource::ToString() const {
    const engine::AudioSource* source = audioSource.Get();
    if (source && source->mute) return "Muted";
    // Past this test the source cannot be null, because IsPlaying is false without one; the text
    // below relies on that.
    if (!IsPlaying()) return "Stopped";
    std::ostringstream text;
    text << "Playing: " << ClipName() << " (Volume: " << source->volume << ")";
    return text.str();
}

// ---------------------------------------------------------------- record

void ControlledAudioSource::GetState(State::IWriter& writer) const {
    const bool playing = IsPlaying();
    const int position = TimeSamples();
    const float volume = Volume();
    // The comparisons are exact, so a volume even slightly off the start value and off 0 and 1 is
    // written out as a float.
    const bool atStart = volume == startVolume_;
    const bool atEnd = volume == 0.0f || volume == 1.0f;
    State::BooleanWriter flags(writer);
    flags.Write(playing);
    flags.Write(atStart);
    flags.Write(atEnd);
    // Tells 0 from 1 when the volume is at an end, so neither needs a float.
    flags.Write(volume > 0.0f);
    flags.Close();
    int index = GetClipIndex();
    // Index 127 still fits; 128 is logged and becomes -1. This must precede the position test
    // below, which uses the reduced index just as SetState does.
    if (index > MAX_RECORDED_INDEX) {
        engine::Logger::Error("Clip " + std::to_string(index) + " of " + GetGameObject()->name +
                              " is past the 128 clips a record can hold; it is recorded as no clip.");
        index = -1;
    }
    writer.WriteSByte(index);
    // Present only if Awake has built the sequence, so the reading component must have run its
    // Awake as well or the values after it are misread.
    if (clipSequence_) clipSequence_->GetState(writer);
    if (index >= 0 && playing) writer.Write(static_cast<int32_t>(position));
    // With a start volume of 0.8, a volume of 0.5 is written as a float, while 0.8, 0 and 1 cost
    // nothing beyond the flags.
    if (!atStart && !atEnd) writer.Write(volume);
}

void ControlledAudioSource::SetState(State::IReader& reader) {
    State::BooleanReader flags(reader);
    const bool playing = flags.Read();
    const bool atStart = flags.Read();
    const bool atEnd = flags.Read();
    const bool positive = flags.Read();
    const int index = reader.ReadSByte();
    if (clipSequence_) clipSequence_->SetState(reader);
    // A source that was paused, or played a clip past the recordable range, has no position in the
    // record and comes back stopped.
    if (index >= 0 && playing) {
        const int position = reader.ReadInt32();
        Play(index);
        // Has to follow Play, which ends by setting the position to 0.
        SetTimeSamples(position);
    } else {
        Stop();
    }
    // Start volume is tested before the ends, since both flags are set when the start volume is
    // itself 0 or 1. The float is read only when neither is set, matching the writer.
    if (atStart) SetVolume(startVolume_);
    else if (atEnd) SetVolume(positive ? 1.0f : 0.0f);
    else SetVolume(reader.ReadSingle());
}

// ---------------------------------------------------------------- lifetime

void ControlledAudioSource::Awake() {
    // A source set louder than the scale allows starts at the scale's top, so Volume stays within 0..1 and a
    // restore of the start volume leaves the source as loud as it was.
    if (engine::AudioSource* source = audioSource.Get(); source && !(source->volume <= Scale()))
        source->volume = Scale();
    // Taken after the limit above, whose negated comparison also replaces a volume that is not a
    // number.
    startVolume_ = Volume();
    clipSequence_ = std::make_unique<Utility::Sequence<Clip>>(InternalClips(), sequence);
}

void ControlledAudioSource::Start() {
    InterpolateableStateBehaviour::Start();
    // Goes through the sequence, so the sequence mode picks the first clip, which need not be the
    // one set on the source.
    if (PlayOnAwake()) Play();
}

std::shared_ptr<Interpolation::IInterpolateeCollection> ControlledAudioSource::GetInterpolatees() {
    // Both functions keep a bare pointer to this component, so the channel must not be used after
    // the component is gone.
    auto channels = std::make_shared<Interpolation::InterpolateeDictionary>();
    channels->Add(0, std::make_shared<Interpolation::DelegateInterpolatee>(
                         "Volume", false, [this] { return Volume(); }, [this](float value) { SetVolume(value); }));
    return channels;
}

void ControlledAudioSource::RegisterType(engine::TypeRegistry& registry) {
    // The cast picks the Play without arguments out of the three overloads.
    registry.Register<ControlledAudioSource, Interpolation::InterpolateableStateBehaviour>("ControlledAudioSource")
        .Field("audioSource", &ControlledAudioSource::audioSource)
        .Field("clips", &ControlledAudioSource::clips)
        .Field("sequence", &ControlledAudioSource::sequence)
        .Field("disconnectAudioSource", &ControlledAudioSource::disconnectAudioSource)
        .Field("maxVolume", &ControlledAudioSource::maxVolume)
        .Method("Play", static_cast<void (ControlledAudioSource::*)()>(&ControlledAudioSource::Play))
        .Method("Stop", &ControlledAudioSource::Stop);
}

}  // namespace CorvaneCore::Identifiable
