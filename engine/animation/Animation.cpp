/*
 * Plays named clips on an object by keeping a state for each clip name, plus temporary clones for
 * queued plays of a state that is already running. Play, cross-fade and stop calls set up times,
 * weights, fades and the queue, and Step turns them into motion. A step advances times and
 * collects due events, moves fades, starts queued plays on free layers, writes the pose, drops
 * finished clones and fires the events last. States are created lazily from the clip fields, so
 * lookups by name run EnsureStates first.
 */
#include "engine/animation/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/math/Mathf.h"
#include "engine/registry/TypeBuilder.h"

namespace engine {

namespace {
// A frame that would run more passes of a short looping clip than this fires the events of the last ones only.
constexpr long MAX_EVENT_PASSES = 64;
}  // namespace

// ---------------------------------------------------------------- states

void Animation::EnsureStates() {
    // The clip fields may be set after creation: each clip given there gets its state once.
    AnimationClip* defaultClip = clip.Get();
    const int defaultId = defaultClip ? defaultClip->GetInstanceID() : 0;
    // This runs on every lookup, so it compares just the default's id and the list length. It also
    // keeps a state taken out by RemoveClip from coming back on the next call. A null default has
    // id 0, which still differs from the initial -1, so the first call goes through.
    if (defaultId == defaultSeen_ && clips.size() == clipsSeen_) return;
    defaultSeen_ = defaultId;
    clipsSeen_ = clips.size();
    auto ensure = [this](AnimationClip* c) {
        if (!c) return;
        // Names are the key: of two clips with the same name only the first gets a state, and a
        // state already added under that name by AddClip is kept.
        for (auto& s : states_)
            if (!s->queuedInstance_ && s->name == c->name) return;
        AddState(c, c->name);
    };
    ensure(defaultClip);
    for (auto& ref : clips) ensure(ref.Get());
}

AnimationState* Animation::AddState(AnimationClip* c, std::string_view name) {
    auto state = std::make_unique<AnimationState>();
    state->name = std::string(name);
    state->baseName_ = state->name;
    state->clip_ = c;
    state->owner_ = this;
    // Each state has its own heap allocation, so pointers handed out earlier, and those in ended_,
    // survive the growth of this vector.
    states_.push_back(std::move(state));
    return states_.back().get();
}

AnimationState* Animation::GetState(std::string_view name) const {
    const_cast<Animation*>(this)->EnsureStates();
    for (auto& s : states_)
        if (!s->queuedInstance_ && s->name == name) return s.get();
    return nullptr;
}

std::vector<AnimationState*> Animation::States() const {
    const_cast<Animation*>(this)->EnsureStates();
    std::vector<AnimationState*> out;
    out.reserve(states_.size());
    for (auto& s : states_) out.push_back(s.get());
    return out;
}

int Animation::GetClipCount() const {
    int n = 0;
    for (AnimationState* s : States()) n += s->queuedInstance_ ? 0 : 1;
    return n;
}

void Animation::AddClip(AnimationClip* newClip, std::string_view name) {
    if (!newClip) return;
    if (AnimationState* s = GetState(name)) {
        StopState(*s);
        s->clip_ = newClip;
        // No slots are bound under version -1, so the next WritePose binds the new clip instead of
        // using the slots of the old one.
        s->boundVersion_ = -1;
        return;
    }
    AddState(newClip, name);
}

void Animation::RemoveClip(std::string_view name) {
    // Clips still waiting in the fields get their states first; otherwise a later lookup would
    // create the state that was just removed.
    EnsureStates();
    std::erase_if(queue_, [&](const Queued& q) { return q.name == name; });
    // The base name also matches queued clones, whose own name carries a suffix.
    std::erase_if(states_, [&](const std::unique_ptr<AnimationState>& s) { return s->baseName_ == name; });
}

AnimationClip* Animation::GetClip(std::string_view name) const {
    AnimationState* s = GetState(name);
    return s ? s->Clip() : nullptr;
}

void Animation::StopState(AnimationState& s) {
    s.enabled_ = false;
    s.time_ = 0.0f;
    s.weight_ = 0.0f;
    s.fadeRate_ = 0.0f;
    s.stopWhenFaded_ = false;
    // Marks the next step as a first one, so that events lying exactly on the start time fire
    // again after a replay.
    s.fresh_ = true;
}

// ---------------------------------------------------------------- playing

bool Animation::Play(PlayMode mode) {
    AnimationClip* c = clip.Get();
    if (!c) return false;
    EnsureStates();
    // The default goes by its name, so if AddClip has repointed the state of that name, the clip
    // it holds now is played.
    return Play(c->name, mode);
}

bool Animation::Play(std::string_view name, PlayMode mode) {
    AnimationState* s = GetState(name);
    if (!s) {
        Logger::Warning("The animation state '" + std::string(name) + "' could not be played: '" +
                        (GetGameObject() ? GetGameObject()->name : std::string()) + "' has no clip of that name.");
        return false;
    }
    // A direct play overrides what was waiting: queued plays of this layer, or of all layers with
    // StopAll, are discarded.
    DropQueue(s->layer, mode == PlayMode::StopAll);
    for (auto& other : states_)
        if (other.get() != s && (mode == PlayMode::StopAll || other->layer == s->layer)) StopState(*other);
    s->SetEnabled(true);
    s->SetWeight(1.0f);
    return true;
}

void Animation::FadeOthers(const AnimationState& target, float fadeLength, PlayMode mode) {
    for (auto& other : states_) {
        AnimationState& o = *other;
        if (&o == &target || !o.enabled_) continue;
        if (mode != PlayMode::StopAll && o.layer != target.layer) continue;
        if (fadeLength <= 0.0f) {
            StopState(o);
        } else {
            o.fadeTarget_ = 0.0f;
            // The rate is for the full range from 0 to 1, not for the weight left. With a fade
            // length of 0.5 s the rate is 2 per second, so a state at weight 0.5 is out after 0.25
            // s.
            o.fadeRate_ = 1.0f / fadeLength;
            o.stopWhenFaded_ = true;
        }
    }
}

void Animation::CrossFade(std::string_view name, float fadeLength, PlayMode mode) {
    AnimationState* s = GetState(name);
    if (!s) {
        Logger::Warning("The animation state '" + std::string(name) + "' could not be cross-faded to: '" +
                        (GetGameObject() ? GetGameObject()->name : std::string()) + "' has no clip of that name.");
        return;
    }
    DropQueue(s->layer, mode == PlayMode::StopAll);
    s->SetEnabled(true);
    if (fadeLength <= 0.0f) {
        s->SetWeight(1.0f);
    } else {
        s->fadeTarget_ = 1.0f;
        s->fadeRate_ = 1.0f / fadeLength;
        // The state may be on its way out from an earlier cross-fade; clearing the flag and
        // turning the target to 1 reverses that fade from its present weight.
        s->stopWhenFaded_ = false;
    }
    FadeOthers(*s, fadeLength, mode);
}

bool Animation::CrossFadeQueued(std::string_view name, float fadeLength, QueueMode queue, PlayMode mode) {
    AnimationState* s = GetState(name);
    if (!s) {
        Logger::Warning("The animation state '" + std::string(name) + "' could not be queued: '" +
                        (GetGameObject() ? GetGameObject()->name : std::string()) + "' has no clip of that name.");
        return false;
    }
    // Speed and layer are copied now, so later changes to the state do not affect the waiting
    // play.
    Queued q{std::string(name), fadeLength, mode, s->speed, s->layer};
    if (queue == QueueMode::PlayNow) StartQueued(q);
    else queue_.push_back(std::move(q));
    return true;
}

void Animation::StartQueued(const Queued& q) {
    AnimationState* base = GetState(q.name);
    // The clip may have been removed since the play was queued; the entry is then dropped
    // silently.
    if (!base) return;
    AnimationState* target = base;
    // A running state cannot be rewound without a visible jump, so the new play gets a clone that
    // fades in while FadeOthers fades the original out on the same layer.
    if (base->enabled_) {
        target = AddState(base->clip_.Get(), q.name + " - Queued Clone");
        target->queuedInstance_ = true;
        // AddState set the base name to the suffixed name; the original's is needed for IsPlaying,
        // Stop and RemoveClip to find the clone.
        target->baseName_ = base->baseName_;
        target->wrapMode = base->wrapMode;
        target->ownEvents_ = base->ownEvents_;
        target->weight_ = 0.0f;
    } else {
        StopState(*target);
    }
    target->speed = q.speed;
    target->layer = q.layer;
    target->enabled_ = true;
    target->fresh_ = true;
    if (q.fadeLength <= 0.0f) {
        target->SetWeight(1.0f);
    } else {
        target->fadeTarget_ = 1.0f;
        target->fadeRate_ = 1.0f / q.fadeLength;
        target->stopWhenFaded_ = false;
    }
    FadeOthers(*target, q.fadeLength, q.mode);
}

void Animation::DropQueue(int layer, bool all) {
    std::erase_if(queue_, [&](const Queued& q) { return all || q.layer == layer; });
}

void Animation::Stop() {
    // Even here pending clips get their states, and clones are erased at once instead of waiting
    // for the next Step.
    EnsureStates();
    queue_.clear();
    for (auto& s : states_) StopState(*s);
    std::erase_if(states_, [](const std::unique_ptr<AnimationState>& s) { return s->queuedInstance_; });
}

void Animation::Stop(std::string_view name) {
    EnsureStates();
    std::erase_if(queue_, [&](const Queued& q) { return q.name == name; });
    for (auto& s : states_)
        if (s->baseName_ == name) StopState(*s);
    std::erase_if(states_,
                  [&](const std::unique_ptr<AnimationState>& s) { return s->queuedInstance_ && s->baseName_ == name; });
}

bool Animation::IsPlaying() const {
    // A clip without a state cannot be playing, so EnsureStates is not needed.
    for (auto& s : states_)
        if (s->enabled_) return true;
    return false;
}

bool Animation::IsPlaying(std::string_view name) const {
    for (auto& s : states_)
        if (s->enabled_ && s->baseName_ == name) return true;
    return false;
}

bool Animation::LayerBusy(int layer) const {
    // States in ended_ are still enabled for their last frame but no longer hold the layer. A
    // state at weight 0 does hold it as long as it is enabled.
    for (auto& s : states_)
        if (s->enabled_ && s->layer == layer && std::find(ended_.begin(), ended_.end(), s.get()) == ended_.end())
            return true;
    return false;
}

// ---------------------------------------------------------------- time, events, pose

void Animation::Bind(AnimationState& s) {
    AnimationClip* c = s.clip_.Get();
    // Slots are kept until the clip's version changes, which makes this cheap enough to call for
    // each playing state in each pose.
    if (!c || s.boundVersion_ == c->Version()) return;
    s.slots_ = pose_.Bind(*c);
    s.boundVersion_ = c->Version();
}

void Animation::Rebind() {
    pose_.Clear();
    pose_.SetRoot(GetGameObject());
    // Clearing the pose makes the slots of all states stale, so each must bind again.
    for (auto& s : states_) s->boundVersion_ = -1;
}

float Animation::SampleTime(const AnimationState& s) {
    const float length = s.Length();
    if (length <= 0.0f) return 0.0f;
    const float t = s.time_;
    switch (s.EffectiveWrapMode()) {
        case WrapMode::Loop: {
            // fmod keeps the sign of the time, so backward play needs the correction: with length
            // 2 and time -0.5 it gives -0.5, which becomes 1.5.
            float r = std::fmod(t, length);
            return r < 0 ? r + length : r;
        }
        case WrapMode::PingPong: {
            // One full cycle is there and back. With length 2 and time 3 the remainder is 3, past
            // the turn, so the clip is sampled at 4 - 3 = 1.
            float r = std::fmod(t, 2.0f * length);
            if (r < 0) r += 2.0f * length;
            return r <= length ? r : 2.0f * length - r;
        }
        default: return Mathf::Clamp(t, 0.0f, length);
    }
}

void Animation::CollectEvents(AnimationState& s, float from, float to, std::vector<DueEvent>& out) const {
    const AnimationClip* c = s.clip_.Get();
    if (!c || (c->events.empty() && s.ownEvents_.empty())) return;
    const bool start = s.fresh_;
    const bool forward = to >= from;
    const float lo = std::min(from, to);
    const float hi = std::max(from, to);
    // Events at the start of the window fire only while still due (the first step after a play or a jump).
    auto inWindow = [&](float at) {
        // The window leaves out its start and includes its end, so an event on the border of two
        // steps fires in the first of them and not again in the second.
        if (forward) return (at > lo || (start && at == lo)) && at <= hi;
        return (at < hi || (start && at == hi)) && at >= lo;
    };
    const float length = c->Length();
    const WrapMode mode = s.EffectiveWrapMode();
    const bool repeats = mode == WrapMode::Loop || mode == WrapMode::PingPong;
    struct Hit {
        float at;
        const AnimationEvent* event;
    };
    std::vector<Hit> hits;
    auto scan = [&](const std::vector<AnimationEvent>& events) {
        if (events.empty()) return;
        if (length <= 0.0f || !repeats) {
            for (const AnimationEvent& e : events)
                if (e.time >= 0.0f && e.time <= std::max(length, 0.0f) && inWindow(e.time))
                    hits.push_back({e.time, &e});
            return;
        }
        // State time is never wrapped, so dividing by the length numbers the passes. With length
        // 2, a step from 1.5 to 2.5 covers passes 0 and 1. floor keeps this right for negative
        // times.
        long first = static_cast<long>(std::floor(lo / length));
        long last = static_cast<long>(std::floor(hi / length));
        if (last - first > MAX_EVENT_PASSES) first = last - MAX_EVENT_PASSES;
        for (long k = first; k <= last; ++k) {
            const bool ahead = mode == WrapMode::Loop || k % 2 == 0;
            for (const AnimationEvent& e : events) {
                if (e.time < 0.0f || e.time > length) continue;
                // A ping-pong turn is one moment: the event at the turning end fires once there.
                if (mode == WrapMode::PingPong && ((!ahead && e.time == length) || (ahead && k > 0 && e.time == 0.0f)))
                    continue;
                // Puts the event on the unwrapped time line. With length 2, an event at 0.5 in the
                // backward pass 1 of a ping-pong lies at 2 + 1.5 = 3.5, the time at which
                // SampleTime returns 0.5.
                const float at = static_cast<float>(k) * length + (ahead ? e.time : length - e.time);
                if (inWindow(at)) hits.push_back({at, &e});
            }
        }
    };
    scan(c->events);
    scan(s.ownEvents_);
    if (hits.empty()) return;
    // Events fire in the order they are passed, so backward play sorts descending. The sort is
    // stable: at equal times the clip's events come before the state's own.
    std::stable_sort(hits.begin(), hits.end(),
                     [forward](const Hit& a, const Hit& b) { return forward ? a.at < b.at : a.at > b.at; });
    // The hits point into the event lists, so the events are copied before receivers can change
    // those lists.
    for (const Hit& h : hits) out.push_back({*h.event, c->name});
}

void Animation::WritePose() {
    // Slots belong to the hierarchy under the root, so another root means binding everything
    // again.
    if (pose_.Root() != GetGameObject()) Rebind();
    int layers[16];
    int layerCount = 0;
    bool manyLayers = false;
    for (auto& s : states_) {
        // States at weight 0 add nothing and do not make their layer count; with no layer left,
        // the pose is not touched at all.
        if (!s->enabled_ || s->weight_ <= 0.0f || !s->clip_) continue;
        Bind(*s);
        if (std::find(layers, layers + layerCount, s->layer) != layers + layerCount) continue;
        if (layerCount == 16) {
            manyLayers = true;
            continue;
        }
        layers[layerCount++] = s->layer;
    }
    if (layerCount == 0) return;
    if (manyLayers) Logger::Warning("A clip player plays on more than 16 layers at once; the lowest are left out.");
    // Layers go to the pose from the highest number down.
    std::sort(layers, layers + layerCount, [](int a, int b) { return a > b; });
    pose_.Begin();
    for (int li = 0; li < layerCount; ++li) {
        pose_.BeginLayer();
        // The weights of the whole layer are counted before its first clip is added, so both loops
        // must pick the same states.
        for (auto& s : states_)
            if (s->enabled_ && s->weight_ > 0.0f && s->layer == layers[li] && s->clip_)
                pose_.CountWeight(s->slots_, s->weight_);
        for (auto& s : states_)
            if (s->enabled_ && s->weight_ > 0.0f && s->layer == layers[li])
                if (AnimationClip* c = s->clip_.Get()) pose_.AddClip(*c, s->slots_, SampleTime(*s), s->weight_);
        pose_.EndLayer();
    }
    pose_.Apply();
}

void Animation::Sample() {
    EnsureStates();
    WritePose();
}

void Animation::Step(float deltaTime) {
    EnsureStates();
    ended_.clear();
    due_.clear();
    // Time.
    for (auto& sp : states_) {
        AnimationState& s = *sp;
        if (!s.enabled_) continue;
        const float from = s.time_;
        float to = from + s.speed * deltaTime;
        bool ends = false;
        if (s.EffectiveWrapMode() == WrapMode::Once) {
            const float length = s.Length();
            // An empty clip ends on its first step, and the window from 0 to 0 still fires events
            // at time 0 because the state is fresh.
            if (length <= 0.0f) {
                to = 0.0f;
                ends = true;
            } else if (s.speed > 0.0f && to >= length) {
                // Stopping exactly on the end lets events there fire. With length 1, a step of 0.1
                // from 0.95 gives 1.05, which is cut to 1.
                to = length;
                ends = true;
            } else if (s.speed < 0.0f && to <= 0.0f) {
                to = 0.0f;
                ends = true;
            }
        }
        // Must come before fresh_ is cleared, since the window test reads it.
        CollectEvents(s, from, to, due_);
        s.time_ = to;
        s.fresh_ = false;
        if (ends) ended_.push_back(&s);
    }
    // Fades.
    for (auto& sp : states_) {
        AnimationState& s = *sp;
        if (s.fadeRate_ <= 0.0f) continue;
        s.weight_ = Mathf::MoveTowards(s.weight_, s.fadeTarget_, s.fadeRate_ * deltaTime);
        // The exact comparison relies on MoveTowards returning the target itself once it is within
        // reach. A finished fade-in only clears its rate; a finished fade-out also stops the
        // state.
        if (s.weight_ != s.fadeTarget_) continue;
        s.fadeRate_ = 0.0f;
        if (s.fadeTarget_ <= 0.0f && s.stopWhenFaded_) StopState(s);
    }
    // Queued plays whose layer is free. A once-clip that ended this step hands over at once; otherwise it is
    // shown at its last frame and stops afterwards.
    for (size_t i = 0; i < queue_.size();) {
        const int layer = queue_[i].layer;
        if (LayerBusy(layer)) {
            ++i;
            continue;
        }
        for (AnimationState* s : ended_)
            if (s->layer == layer) StopState(*s);
        // Copied before the erase, which would invalidate a reference into the queue. The index
        // stays, as the next entry moves into its place.
        Queued q = queue_[i];
        queue_.erase(queue_.begin() + static_cast<long>(i));
        StartQueued(q);
    }
    WritePose();
    for (AnimationState* s : ended_) StopState(*s);
    ended_.clear();
    // Erased only after ended_ is cleared, because that list holds raw pointers to these states.
    std::erase_if(states_, [](const std::unique_ptr<AnimationState>& s) { return s->queuedInstance_ && !s->enabled_; });
    if (due_.empty()) return;
    // Receivers may stop, destroy or replay anything; the events were copied.
    std::vector<DueEvent> due;
    // From here the loop uses only locals: a receiver may destroy this player, and the reference
    // to its object then turns null and ends the loop.
    due.swap(due_);
    Ref<GameObject> self(GetGameObject());
    for (const DueEvent& d : due) {
        GameObject* go = self.Get();
        if (!go) break;
        d.event.Fire(go, d.clipName);
    }
}

// ---------------------------------------------------------------- engine calls

void Animation::Awake() {
    EnsureStates();
    pose_.SetRoot(GetGameObject());
}

void Animation::OnEnable() {
    AnimationSystem::Get().Add(this);
    // Each enabling plays the default again, not just the first.
    if (playAutomatically && clip) Play();
}

void Animation::OnDisable() {
    // The states keep their times and weights, so without automatic play the player goes on from
    // there when enabled again. The system may already be gone at shutdown, hence the null check.
    if (AnimationSystem* system = AnimationSystem::Find()) system->Remove(this);
}

void Animation::OnDestroy() {
    if (AnimationSystem* system = AnimationSystem::Find()) system->Remove(this);
}

void Animation::RegisterType(TypeRegistry& registry) {
    registry.Enum<PlayMode>("PlayMode", PLAY_MODE_NAMES);
    registry.Enum<QueueMode>("QueueMode", QUEUE_MODE_NAMES);
    // Stop is overloaded, so the cast below selects the form without a name for calls from data.
    registry.Register<Animation, Behaviour>("Animation")
        .Field("clip", &Animation::clip)
        .Field("clips", &Animation::clips)
        .Field("playAutomatically", &Animation::playAutomatically)
        .Field("wrapMode", &Animation::wrapMode)
        .Field("updateMode", &Animation::updateMode)
        .Method("Stop", static_cast<void (Animation::*)()>(&Animation::Stop))
        .Method("Rebind", &Animation::Rebind);
}

}  // namespace engine
