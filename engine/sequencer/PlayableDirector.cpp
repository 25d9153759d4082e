/*
 * Plays a sequence by moving a play head over its tracks and telling clip behaviours when it
 * enters, stays in or leaves their clips. Update advances time_ from the chosen clock; Run builds
 * the graph when needed and compares time_ with the clips' ranges. Play, Evaluate and SetTime lead
 * to the same Run with a delta of 0. evaluating_ counts the passes under way, so that a Stop made
 * from a behaviour's call leaves the graph standing until the outermost pass ends.
 */
#include "engine/sequencer/PlayableDirector.h"

#include <cmath>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/core/Time.h"
#include "engine/mixer/AudioSettings.h"
#include "engine/registry/TypeRegistry.h"

namespace engine {

PlayableDirector::PlayableDirector() = default;

PlayableDirector::~PlayableDirector() = default;

double PlayableDirector::Duration() const {
    const TimelineAsset* asset = playableAsset.Get();
    return asset ? asset->Duration() : 0.0;
}

double PlayableDirector::ClockNow() const {
    switch (timeUpdateMode) {
        case DirectorUpdateMode::DSPClock: return AudioSettings::DspTime();
        case DirectorUpdateMode::UnscaledGameTime: return engine::Time::UnscaledTime();
        // Manual lands here too: Play stores the value, but Update returns before using it.
        default: return engine::Time::Now();
    }
}

// Runs one call into track or clip code and turns whatever it throws into an error line, so the
// loop around it goes on to the next clip. `clip` is an index into the track's clips, or -1 for
// the mixer.
template <class F>
void PlayableDirector::Guarded(const TrackRun& run, int clip, const char* what, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        const TimelineAsset* asset = playableAsset.Get();
        const std::string clipName = clip >= 0 && static_cast<size_t>(clip) < run.track->clips.size()
                                         ? "clip '" + run.track->clips[static_cast<size_t>(clip)].displayName + "'"
                                         : "its mixer";
        Logger::Error("Sequence '" + (asset ? asset->name : std::string()) + "', track '" + run.track->name + "', " +
                      clipName + ": " + what + " failed: " + e.what());
    } catch (...) {
        Logger::Error("Sequence track '" + run.track->name + "': " + what + " failed.");
    }
}

// Works in two passes: all mixers and playables are made first, then OnGraphStart is called, so a
// starting behaviour finds the whole graph in place. False when there is no sequence, with the old
// graph already gone.
bool PlayableDirector::Build() {
    TearDown();
    TimelineAsset* asset = playableAsset.Get();
    if (!asset) return false;
    graph_ = std::make_unique<PlayableGraph>(GetGameObject());
    builtFor_ = asset;
    for (const auto& slot : asset->tracks) {
        TrackAsset* track = slot.Get();
        if (!track) continue;
        TrackRun run;
        run.track = track;
        const int count = static_cast<int>(track->clips.size());
        Guarded(run, -1, "making the mixer",
                [&] { run.mixer = track->CreateTrackMixer(*graph_, GetGameObject(), count); });
        // Covers both a null result and a throw, so the rest of the class can use run.mixer
        // without a check.
        if (!run.mixer) run.mixer = graph_->CreatePlayable(count);
        // Both lists keep the track's own clip indices. A clip without an asset or a playable
        // stays null here and is skipped later.
        run.clips.assign(track->clips.size(), nullptr);
        run.playing.assign(track->clips.size(), false);
        for (int i = 0; i < count; ++i) {
            PlayableAsset* clipAsset = track->clips[static_cast<size_t>(i)].Asset();
            if (!clipAsset) continue;
            Playable* made = nullptr;
            Guarded(run, i, "making the playable", [&] { made = clipAsset->CreatePlayable(*graph_, GetGameObject()); });
            if (!made) continue;
            made->duration_ = track->clips[static_cast<size_t>(i)].duration;
            run.clips[static_cast<size_t>(i)] = made;
            // Connected at weight 0; Run raises it to 1 while the play head is inside the clip.
            run.mixer->ConnectInput(i, made, 0.0f);
        }
        runs_.push_back(std::move(run));
    }
    for (const TrackRun& run : runs_) {
        if (run.mixer->Behaviour())
            Guarded(run, -1, "starting", [&] { run.mixer->Behaviour()->OnGraphStart(*run.mixer); });
        for (size_t i = 0; i < run.clips.size(); ++i)
            if (Playable* p = run.clips[i]; p && p->Behaviour())
                Guarded(run, static_cast<int>(i), "starting", [&] { p->Behaviour()->OnGraphStart(*p); });
    }
    return true;
}

void PlayableDirector::TearDown() {
    if (!graph_) return;
    FrameData info;
    info.time = time_;
    // Clips still playing get OnBehaviourPause before their OnPlayableDestroy.
    PauseAll(info);
    for (const TrackRun& run : runs_) {
        for (size_t i = 0; i < run.clips.size(); ++i)
            if (Playable* p = run.clips[i]; p && p->Behaviour())
                Guarded(run, static_cast<int>(i), "taking down", [&] { p->Behaviour()->OnPlayableDestroy(*p); });
        if (run.mixer->Behaviour())
            Guarded(run, -1, "taking down", [&] { run.mixer->Behaviour()->OnPlayableDestroy(*run.mixer); });
    }
    // The runs hold plain pointers into the graph, so they go before it does.
    runs_.clear();
    graph_.reset();
    builtFor_ = nullptr;
}

void PlayableDirector::PauseAll(const FrameData& info) {
    for (TrackRun& run : runs_)
        for (size_t i = 0; i < run.clips.size(); ++i) {
            if (!run.playing[i]) continue;
            // Cleared before the callback, so a Pause made from inside it finds this clip already
            // paused and does not notify it twice. The flag is set only for clips with a playable,
            // so `p` is not null here.
            run.playing[i] = false;
            Playable* p = run.clips[i];
            p->playing_ = false;
            run.mixer->SetInputWeight(static_cast<int>(i), 0.0f);
            if (p->Behaviour())
                Guarded(run, static_cast<int>(i), "pausing", [&] { p->Behaviour()->OnBehaviourPause(*p, info); });
        }
}

void PlayableDirector::Run(float deltaTime, bool restart) {
    // A sequence swapped for another since the last build makes the graph anew.
    if (!graph_ || builtFor_ != playableAsset.Get()) {
        if (!Build()) return;
    }
    // A count rather than a flag, since a behaviour may pause and play the director again, which
    // enters Run a second time.
    ++evaluating_;
    FrameData info;
    info.time = time_;
    info.deltaTime = deltaTime;
    info.seekOccurred = restart;
    // A loop or a seek: what plays now starts again.
    if (restart) PauseAll(info);
    for (TrackRun& run : runs_) {
        Object* bound = GetGenericBinding(run.track);
        for (size_t i = 0; i < run.clips.size(); ++i) {
            Playable* p = run.clips[i];
            if (!p) continue;
            const TimelineClip& clip = run.track->clips[i];
            // The start belongs to the clip, the end does not: with one clip ending at 2.0 and the
            // next starting there, only the second plays at 2.0. Muting a track counts as leaving
            // its clips, so they are paused on the next pass.
            const bool inside = !run.track->muted && time_ >= clip.start && time_ < clip.End();
            if (inside && !run.playing[i]) {
                run.playing[i] = true;
                p->playing_ = true;
                p->time_ = time_ - clip.start;
                run.mixer->SetInputWeight(static_cast<int>(i), 1.0f);
                if (p->Behaviour())
                    Guarded(run, static_cast<int>(i), "starting to play",
                            [&] { p->Behaviour()->OnBehaviourPlay(*p, info); });
            } else if (!inside && run.playing[i]) {
                run.playing[i] = false;
                p->playing_ = false;
                run.mixer->SetInputWeight(static_cast<int>(i), 0.0f);
                if (p->Behaviour())
                    Guarded(run, static_cast<int>(i), "pausing", [&] { p->Behaviour()->OnBehaviourPause(*p, info); });
            }
            // The flag is read again because OnBehaviourPlay may have paused the director, and
            // then no frame is due.
            if (!run.playing[i] || !p->Behaviour()) continue;
            // Clip time counts from the clip's start: a clip starting at 3.0 is at 1.5 when the
            // director is at 4.5.
            p->time_ = time_ - clip.start;
            FrameData clipInfo = info;
            clipInfo.weight = 1.0f;
            Guarded(run, static_cast<int>(i), "preparing a frame", [&] { p->Behaviour()->PrepareFrame(*p, clipInfo); });
            Guarded(run, static_cast<int>(i), "processing a frame",
                    [&] { p->Behaviour()->ProcessFrame(*p, clipInfo, bound); });
        }
        // The mixer comes after its track's clips, so it sees this pass's weights. It runs even
        // when no clip plays, and its time is the director's.
        if (PlayableBehaviour* mixer = run.mixer->Behaviour()) {
            run.mixer->time_ = time_;
            Guarded(run, -1, "preparing a frame", [&] { mixer->PrepareFrame(*run.mixer, info); });
            Guarded(run, -1, "processing a frame", [&] { mixer->ProcessFrame(*run.mixer, info, bound); });
        }
    }
    --evaluating_;
    // A notification that stopped the director: the graph goes once nothing of it runs any more.
    if (evaluating_ == 0 && stopPending_) {
        stopPending_ = false;
        TearDown();
    }
}

void PlayableDirector::Play() {
    if (!playableAsset) {
        Logger::Warning("The director on '" + (GetGameObject() ? GetGameObject()->name : std::string()) +
                        "' has no sequence to play.");
        return;
    }
    if (playing_) return;
    // Only a start from the stopped state goes to initialTime; after a pause time_ stays. A
    // negative, NaN or infinite initialTime counts as 0.
    if (stopped_) time_ = std::isfinite(initialTime) && initialTime > 0.0 ? initialTime : 0.0;
    stopped_ = false;
    playing_ = true;
    // Read afresh, so the time spent paused or stopped is not added by the next Update.
    lastClock_ = ClockNow();
    const bool seek = seekPending_;
    seekPending_ = false;
    Run(0.0f, seek);
}

void PlayableDirector::Pause() {
    if (!playing_) return;
    playing_ = false;
    FrameData info;
    info.time = time_;
    // The graph is kept, so a later Play goes on with the same playables, which get
    // OnBehaviourPlay again because their flags are cleared here.
    PauseAll(info);
}

void PlayableDirector::Resume() {
    // A stopped director is left alone; only Play starts it again.
    if (playing_ || stopped_) return;
    Play();
}

void PlayableDirector::Stop() {
    playing_ = false;
    stopped_ = true;
    seekPending_ = false;
    if (evaluating_ > 0) stopPending_ = true;
    else TearDown();
    // Set after TearDown, whose pause calls report the time at which the director stopped.
    time_ = std::isfinite(initialTime) && initialTime > 0.0 ? initialTime : 0.0;
}

// Runs one pass at the current time whether or not the director is playing, building the graph if
// there is none. A seek kept by SetTime is reported here.
void PlayableDirector::Evaluate() {
    const bool seek = seekPending_;
    seekPending_ = false;
    Run(0.0f, seek);
}

void PlayableDirector::SetTime(double seconds) {
    time_ = std::isfinite(seconds) && seconds > 0.0 ? seconds : 0.0;
    // A playing director shows the new time at once. One that is not playing, or is in the middle
    // of a pass, keeps the seek for the next pass, so a behaviour that seeks does not re-enter
    // Run.
    if (playing_ && evaluating_ == 0) Run(0.0f, true);
    else seekPending_ = true;
}

void PlayableDirector::Update() {
    if (!playing_) return;
    if (!playableAsset) {
        Stop();
        return;
    }
    if (timeUpdateMode == DirectorUpdateMode::Manual) return;
    const double now = ClockNow();
    // A clock that went backwards gives 0 rather than rewinding the sequence.
    const double delta = std::max(0.0, now - lastClock_);
    lastClock_ = now;
    time_ += delta;
    bool restart = seekPending_;
    seekPending_ = false;
    const double duration = Duration();
    if (time_ >= duration) {
        switch (extrapolationMode) {
            // The director goes on playing at the end: each later Update comes back here and
            // evaluates at `duration` again.
            case DirectorWrapMode::Hold: time_ = duration; break;
            case DirectorWrapMode::Loop:
                // Keeps the overshoot: at 10.25 in a sequence of 10 seconds the play head lands on
                // 0.25. The check keeps a zero duration out of fmod, which would give NaN.
                time_ = duration > 0.0 ? std::fmod(time_, duration) : 0.0;
                restart = true;
                break;
            // Returns without a Run, so no frame is processed at the end time; Stop itself pauses
            // the clips.
            case DirectorWrapMode::None: Stop(); return;
        }
    }
    Run(static_cast<float>(delta), restart);
}

void PlayableDirector::Start() {
    // Checking the sequence here avoids the warning Play logs when there is none.
    if (playOnAwake && playableAsset) Play();
}

void PlayableDirector::OnDestroy() {
    playing_ = false;
    // The destructor makes no calls to behaviours, so their pause and destroy calls are made here.
    if (evaluating_ == 0) TearDown();
}

Object* PlayableDirector::GetGenericBinding(const TrackAsset* track) const {
    if (!track) return nullptr;
    for (const DirectorBinding& b : bindings) {
        // Bindings go by track name and the first match decides, so tracks sharing a name share a
        // binding.
        if (b.track != track->name) continue;
        Object* value = b.value.Get();
        if (b.component.empty()) return value;
        // With a component name the value has to be a GameObject, and the component is looked up
        // on every call; any other value gives null.
        auto* object = dynamic_cast<GameObject*>(value);
        return object ? object->GetComponent(b.component) : nullptr;
    }
    return nullptr;
}

void PlayableDirector::SetGenericBinding(const TrackAsset* track, Object* value) {
    if (!track) return;
    for (DirectorBinding& b : bindings)
        if (b.track == track->name) {
            b.value = value;
            // An old component name would make the lookup search the new value for that component
            // instead of returning it.
            b.component.clear();
            return;
        }
    bindings.push_back({track->name, value, {}});
}

void DirectorBinding::RegisterType(TypeRegistry& registry) {
    registry.Register<DirectorBinding>("DirectorBinding")
        .Field("track", &DirectorBinding::track)
        .Field("value", &DirectorBinding::value)
        .Field("component", &DirectorBinding::component);
}

void PlayableDirector::RegisterType(TypeRegistry& registry) {
    // The enums and the binding type are registered ahead of the director, whose fields use them.
    registry.Enum<DirectorWrapMode>("DirectorWrapMode", DIRECTOR_WRAP_MODE_NAMES);
    registry.Enum<DirectorUpdateMode>("DirectorUpdateMode", DIRECTOR_UPDATE_MODE_NAMES);
    DirectorBinding::RegisterType(registry);
    registry.Register<PlayableDirector, Behaviour>("PlayableDirector")
        .Field("playableAsset", &PlayableDirector::playableAsset)
        .Field("playOnAwake", &PlayableDirector::playOnAwake)
        .Field("extrapolationMode", &PlayableDirector::extrapolationMode)
        .Field("timeUpdateMode", &PlayableDirector::timeUpdateMode)
        .Field("initialTime", &PlayableDirector::initialTime)
        .Field("bindings", &PlayableDirector::bindings)
        .Method("Play", &PlayableDirector::Play)
        .Method("Pause", &PlayableDirector::Pause)
        .Method("Resume", &PlayableDirector::Resume)
        .Method("Stop", &PlayableDirector::Stop)
        .Method("Evaluate", &PlayableDirector::Evaluate);
}

}  // namespace engine
