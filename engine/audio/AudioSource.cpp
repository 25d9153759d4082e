/*
 * Drives a voice from a playback clock that the source keeps itself. Play, SetTime and
 * SetTimeSamples set the clock and start the voice there; Update then looks for filter readers and
 * lets Advance move the clock, wrap or end the clip, and count down the one-shots. The clip and
 * its one-shots share one voice and one pause flag, so the voice is stopped by Stop or once
 * neither is left. Settings builds a fresh snapshot of gain, pitch, pause and position each time
 * it is applied to the voice.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/registry/TypeBuilder.h"

namespace engine {

AudioSource::AudioSource() = default;

AudioSource::~AudioSource() = default;

void AudioSource::Play() {
    AudioClip* current = clip.Get();
    if (!current) return;
    time_ = 0.0;
    playing_ = true;
    paused_ = false;
    // Readers are gathered before the voice starts, so the clip goes through the chain from its
    // first sample.
    RefreshFilters();
    AudioVoice& voice = Voice();
    voice.Start(*current, 0.0f);
    voice.Apply(Settings());
}

void AudioSource::Stop() {
    // Read before the state is cleared, because it decides whether the voice has anything to stop.
    const bool sounded = playing_ || !oneShotsLeft_.empty();
    playing_ = false;
    paused_ = false;
    time_ = 0.0;
    oneShotsLeft_.clear();
    if (sounded && voice_) voice_->Stop();
}

void AudioSource::Pause() {
    // A source with nothing sounding does not become paused, so a one-shot played later is not
    // held back.
    if (paused_ || (!playing_ && oneShotsLeft_.empty())) return;
    paused_ = true;
    if (voice_) voice_->Apply(Settings());
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    if (voice_) voice_->Apply(Settings());
}

bool AudioSource::IsPlaying() const { return !paused_ && (playing_ || !oneShotsLeft_.empty()); }

void AudioSource::SetTime(float seconds) {
    const AudioClip* current = clip.Get();
    const float length = current ? current->length : 0.0f;
    // Also catches a non-number, which compares false.
    time_ = seconds > 0.0f && length > 0.0f ? std::min(seconds, length) : 0.0f;
    // An idle source just stores the position, and Play sets it back to 0.
    if (playing_ && current) Voice().Start(*current, Time());
}

int AudioSource::TimeSamples() const {
    const AudioClip* current = clip.Get();
    if (!current || current->frequency <= 0) return 0;
    // The sample the position is in; the small margin keeps a position set in samples on that sample.
    return static_cast<int>(std::floor(time_ * current->frequency + 1e-6));
}

bool AudioSource::SetTimeSamples(int samples) {
    AudioClip* current = clip.Get();
    if (!current || current->frequency <= 0 || samples < 0) return false;
    if (samples > 0 && samples >= current->SampleCount()) return false;
    // Sample 11025 at 22050 Hz gives 0.5 s, which TimeSamples turns back into 11025.
    time_ = static_cast<double>(samples) / current->frequency;
    if (playing_) Voice().Start(*current, Time());
    return true;
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
    if (!oneShot) {
        const GameObject* owner = GetGameObject();
        Logger::Warning("AudioSource on '" + (owner ? owner->name : std::string()) + "': PlayOneShot without a clip");
        return;
    }
    // Written as a negation to refuse a non-number too: its countdown would never reach 0, and the
    // source would count as playing until stopped.
    if (!(oneShot->length > 0.0f)) return;
    oneShotsLeft_.push_back(oneShot->length);
    AudioVoice& voice = Voice();
    voice.Apply(Settings());
    voice.StartOneShot(*oneShot, volumeScale);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
    Stop();
    // The device's voices are few; a destroyed source gives its own back at once.
    voice_.reset();
}

// Readers are looked up again each frame, so enabling or disabling one takes hold at the next
// update. The clip is restarted just when the chain goes from no readers to some; other changes
// edit the chain in place.
void AudioSource::Update() {
    // A reader added while the clip plays takes it over from where it stands.
    if (RefreshFilters() && playing_ && clip) Voice().Start(*clip, Time());
    Advance(engine::Time::UnscaledDeltaTime());
}

bool AudioSource::RefreshFilters() {
    std::vector<AudioFilterChain::Reader> readers;
    if (const GameObject* owner = GetGameObject())
        for (const auto& component : owner->Components()) {
            auto* reader = ComponentCast<IAudioFilterReader>(component.get());
            if (!reader || component->IsDestroyRequested()) continue;
            const auto* behaviour = ComponentCast<Behaviour>(component.get());
            // A reader that is also a Behaviour must be active and enabled; one that is not has no
            // such switch and is taken as it is.
            if (behaviour && !behaviour->IsActiveAndEnabled()) continue;
            readers.push_back({component.get(), reader});
        }
    // No chain is made until a reader turns up. Once made it is kept, and an empty list must still
    // reach Set to clear readers that have gone.
    if (!filters_ && readers.empty()) return false;
    // Must be read before Set replaces the list, or the step from none to some could not be seen.
    const bool had = filters_ && filters_->HasReaders();
    if (!filters_) {
        filters_ = std::make_shared<AudioFilterChain>();
        AudioFilterChain::Track(filters_);
        // A voice that already exists gets the chain here; one made later gets it in Voice.
        if (voice_) voice_->SetFilter(filters_);
    }
    filters_->Set(std::move(readers));
    return !had && filters_->HasReaders();
}

void AudioSource::Advance(float seconds) {
    if (paused_) return;
    if (AudioListener::Pause() && !ignoreListenerPause) {
        // The clock stands still, but the settings are still applied so that the voice learns of
        // the listener's pause.
        if (voice_ && (playing_ || !oneShotsLeft_.empty())) voice_->Apply(Settings());
        return;
    }
    // One-shots count down by the size of the pitch, so a negative pitch shortens them too. At
    // pitch 2 a 0.1 s frame takes off 0.2 s.
    const float step = seconds * std::fabs(pitch);
    if (!oneShotsLeft_.empty()) {
        for (float& left : oneShotsLeft_) left -= step;
        std::erase_if(oneShotsLeft_, [](float left) { return left <= 0.0f; });
        // While the clip plays, the code further down updates or stops the voice, so this branch
        // acts just for one-shots sounding alone.
        if (!playing_ && voice_) {
            if (oneShotsLeft_.empty()) voice_->Stop();
            else voice_->Apply(Settings());
        }
    }
    if (!playing_) return;
    const AudioClip* current = clip.Get();
    const float length = current ? current->length : 0.0f;
    // A clip that went away or has no length ends at once (looping over nothing would never end).
    if (!(length > 0.0f)) {
        EndClip();
        return;
    }
    // The clock keeps the pitch's sign, so a negative pitch runs it backwards and the clip ends,
    // or wraps, on passing 0.
    time_ += static_cast<double>(seconds) * pitch;
    if (time_ >= length || time_ < 0.0) {
        if (!loop) {
            EndClip();
            return;
        }
        // For a 2 s clip, 2.1 wraps to 0.1. Going backwards, fmod keeps the sign, so -0.3 stays
        // -0.3 and adding the length gives 1.7.
        time_ = std::fmod(time_, static_cast<double>(length));
        if (time_ < 0.0) time_ += length;
    }
    if (voice_) voice_->Apply(Settings());
}

void AudioSource::EndClip() {
    playing_ = false;
    time_ = 0.0;
    // One-shots still sounding share the voice, so it is left running; Advance stops it when the
    // last of them runs out.
    if (oneShotsLeft_.empty() && voice_) voice_->Stop();
}

AudioVoice& AudioSource::Voice() {
    if (!voice_) {
        voice_ = AudioVoice::Create();
        if (filters_) voice_->SetFilter(filters_);
    }
    return *voice_;
}

AudioMixerGroup* AudioSource::OutputAudioMixerGroup() const {
    const AudioMixer* mixer = outputMixer.Get();
    if (!mixer) return nullptr;
    return outputGroup.empty() ? mixer->MasterGroup() : mixer->FindGroup(outputGroup);
}

void AudioSource::SetOutputAudioMixerGroup(AudioMixerGroup* group) {
    outputMixer = group ? group->Mixer() : nullptr;
    outputGroup = group ? group->name : std::string();
}

AudioVoiceSettings AudioSource::Settings() const {
    AudioVoiceSettings settings;
    const AudioMixerGroup* group = OutputAudioMixerGroup();
    // Volume 0.5, listener 0.8 and group gain 0.5 give 0.2; without a group that factor is 1.
    // Muting zeroes the gain but does not stop the clock, so an unmuted clip is heard from where
    // it has got to.
    settings.gain =
        mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * AudioListener::Volume() * (group ? group->Gain() : 1.0f);
    settings.pitch = pitch;
    settings.loop = loop;
    settings.paused = paused_ || (AudioListener::Pause() && !ignoreListenerPause);
    settings.spatialBlend = spatialBlend;
    if (const Transform* transform = GetTransform()) settings.position = transform->Position();
    return settings;
}

void AudioSource::RegisterType(TypeRegistry& registry) {
    registry.Register<AudioSource, Behaviour>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("mute", &AudioSource::mute)
        .Field("spatialBlend", &AudioSource::spatialBlend)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("ignoreListenerPause", &AudioSource::ignoreListenerPause)
        .Field("outputMixer", &AudioSource::outputMixer)
        .Field("outputGroup", &AudioSource::outputGroup)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop)
        .Method("Pause", &AudioSource::Pause)
        .Method("UnPause", &AudioSource::UnPause);
}

}  // namespace engine
