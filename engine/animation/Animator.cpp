/*
 * Runs a layered state machine from a controller and turns its states into a pose, root movement
 * and callbacks. EnsureRuntime builds the working copy of parameters, behaviours and layers, and
 * builds it again when the controller or its version changes. Play and cross-fade calls only store
 * a request; Step takes it up, moves time on, checks transitions and notifies behaviours layer by
 * layer, then writes the pose, the root movement and the IK calls. Callbacks may destroy or rebind
 * this animator, so Alive is tested between them.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/IAnimatorIKHandler.h"
#include "engine/animation/IAnimatorMoveHandler.h"
#include "engine/core/CallGuard.h"
#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/core/NameHash.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/registry/TypeRegistry.h"

namespace engine {

// ---------------------------------------------------------------- records

bool AnimatorStateInfo::IsName(std::string_view name) const {
    // Only hashes are compared, so the bare name and the full path both match.
    const int h = Animator::StringToHash(name);
    return h == shortNameHash || h == fullPathHash;
}

bool AnimatorStateInfo::IsTag(std::string_view tag) const { return Animator::StringToHash(tag) == tagHash; }

bool AnimatorTransitionInfo::IsUserName(std::string_view name) const {
    return Animator::StringToHash(name) == userNameHash;
}

int Animator::StringToHash(std::string_view name) { return NameHash(name); }

// ---------------------------------------------------------------- set-up

bool Animator::EnsureRuntime() {
    // Brings the working copy in line with the controller and returns false when there is none. A
    // rebuild starts over: parameters go back to their defaults, and current states, running
    // transitions and pending requests are lost.
    AnimatorController* c = controller.Get();
    if (!c) {
        if (runtimeFor_) {
            layers_.clear();
            parameters_.clear();
            behaviours_.clear();
            runtimeFor_ = nullptr;
        }
        return false;
    }
    // The usual path: same controller, same version, nothing to do. This makes it cheap enough for
    // the getters to call each time.
    if (c == runtimeFor_ && c->Version() == runtimeVersion_) return true;
    runtimeFor_ = c;
    runtimeVersion_ = c->Version();
    parameters_.clear();
    for (auto& p : c->parameters) {
        ParameterValue v{p.type, StringToHash(p.name)};
        v.f = p.defaultFloat;
        v.i = p.defaultInt;
        v.b = p.defaultBool;
        parameters_.push_back(v);
    }
    behaviours_.clear();
    auto copy = [this](const std::vector<StateBehaviourSlot>& slots, std::vector<StateMachineBehaviour*>& into) {
        for (auto& slot : slots) {
            if (!slot.prototype) continue;
            std::unique_ptr<Object> made = TypeRegistry::Get().CloneObject(slot.prototype.get());
            // The cast is tested before release, so a clone of another type is still freed by its
            // unique_ptr. After that behaviours_ owns the clone, and the layer lists hold bare
            // pointers to it.
            auto* b = dynamic_cast<StateMachineBehaviour*>(made.get());
            if (!b) continue;
            made.release();
            behaviours_.emplace_back(b);
            into.push_back(b);
        }
    };
    layers_.assign(c->layers.size(), Layer{});
    for (size_t i = 0; i < c->layers.size(); ++i) {
        const AnimatorControllerLayer& data = c->layers[i];
        Layer& L = layers_[i];
        // The weight stored for the first layer is ignored; the base layer counts in full.
        L.weight = i == 0 ? 1.0f : data.weight;
        L.slots.assign(data.states.size(), {});
        // -1 stands for not bound yet. WritePose compares it with the clip's version and binds on
        // a difference.
        L.boundVersions.assign(data.states.size(), -1);
        L.stateBehaviours.assign(data.states.size(), {});
        for (size_t s = 0; s < data.states.size(); ++s) copy(data.states[s].behaviours, L.stateBehaviours[s]);
        copy(data.behaviours, L.machineBehaviours);
    }
    // SetRoot returns early for an unchanged root and would keep the old slots, so they are
    // cleared explicitly. The slot lists of the layers were emptied above and hold no old indices.
    pose_.Clear();
    pose_.SetRoot(GetGameObject());
    return true;
}

void Animator::Rebind() {
    // With no recorded controller the version check cannot succeed, so a set controller is built
    // afresh.
    runtimeFor_ = nullptr;
    EnsureRuntime();
}

void Animator::Awake() { EnsureRuntime(); }

void Animator::OnEnable() { AnimationSystem::Get().Add(this); }

void Animator::OnDisable() {
    // Find rather than Get, so that disabling does not create a system just to be removed from it.
    // The layers are kept, and enabling again continues where the states stood.
    if (AnimationSystem* system = AnimationSystem::Find()) system->Remove(this);
    for (auto& b : behaviours_) b->OnDisable();
}

void Animator::OnDestroy() {
    if (AnimationSystem* system = AnimationSystem::Find()) system->Remove(this);
}

// ---------------------------------------------------------------- parameters

Animator::ParameterValue* Animator::Parameter(int hash) {
    // Makes the list current before it is searched. The pointer returned points into parameters_,
    // so it must not be held past a rebuild. Of parameters with equal hashes the first is found.
    const_cast<Animator*>(this)->EnsureRuntime();
    for (auto& p : parameters_)
        if (p.hash == hash) return &p;
    return nullptr;
}

const Animator::ParameterValue* Animator::Parameter(int hash) const {
    return const_cast<Animator*>(this)->Parameter(hash);
}

namespace {
void WarnParameter(int hash, const char* kind) {
    Logger::Warning(std::string("The animator has no ") + kind + " parameter of hash " + std::to_string(hash) + ".");
}
}  // namespace

// A missing parameter or one of another type reads as 0 without a warning; the setters do warn.
float Animator::GetFloat(int id) const {
    const ParameterValue* p = Parameter(id);
    return p && p->type == AnimatorControllerParameterType::Float ? p->f : 0.0f;
}

void Animator::SetFloat(int id, float value) {
    ParameterValue* p = Parameter(id);
    if (!p || p->type != AnimatorControllerParameterType::Float) return WarnParameter(id, "float");
    p->f = value;
    // Ends any damped movement, so a later damped call starts from rest.
    p->velocity = 0.0f;
}

void Animator::SetFloat(int id, float value, float dampTime, float deltaTime) {
    ParameterValue* p = Parameter(id);
    if (!p || p->type != AnimatorControllerParameterType::Float) return WarnParameter(id, "float");
    // Sets the value at once, which also keeps the division by dampTime from meeting zero.
    if (dampTime <= 0.0f) {
        p->f = value;
        p->velocity = 0.0f;
        return;
    }
    // A critically damped spring: reaches the value smoothly, without overshooting it.
    const float omega = 2.0f / dampTime;
    // With dampTime 0.2 and deltaTime 0.1, omega is 10, x is 1 and decay is 1 / 2.715, about
    // 0.368. Going from 0 to 1 at rest, the value becomes 1 + (-1 - 1) * 0.368, about 0.26, and
    // the velocity about 3.7. A deltaTime of 0 changes nothing. The velocity carries over between
    // calls, so this is meant to be called every frame.
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = p->f - value;
    const float temp = (p->velocity + omega * change) * deltaTime;
    p->velocity = (p->velocity - omega * temp) * decay;
    p->f = value + (change + temp) * decay;
}

int Animator::GetInteger(int id) const {
    const ParameterValue* p = Parameter(id);
    return p && p->type == AnimatorControllerParameterType::Int ? p->i : 0;
}

void Animator::SetInteger(int id, int value) {
    ParameterValue* p = Parameter(id);
    if (!p || p->type != AnimatorControllerParameterType::Int) return WarnParameter(id, "int");
    p->i = value;
}

bool Animator::GetBool(int id) const {
    // A trigger is kept in the same flag as a bool; what sets it apart is that ConsumeTriggers
    // clears it when a transition uses it.
    const ParameterValue* p = Parameter(id);
    return p && (p->type == AnimatorControllerParameterType::Bool ||
                 p->type == AnimatorControllerParameterType::Trigger)
               ? p->b
               : false;
}

void Animator::SetBool(int id, bool value) {
    ParameterValue* p = Parameter(id);
    if (!p || (p->type != AnimatorControllerParameterType::Bool && p->type != AnimatorControllerParameterType::Trigger))
        return WarnParameter(id, "bool or trigger");
    p->b = value;
}

int Animator::ParameterCount() const {
    const_cast<Animator*>(this)->EnsureRuntime();
    return static_cast<int>(parameters_.size());
}

std::vector<AnimatorControllerParameter> Animator::Parameters() const {
    // These are the controller's definitions with their defaults, not the values now in effect.
    const AnimatorController* c = controller.Get();
    return c ? c->parameters : std::vector<AnimatorControllerParameter>{};
}

// ---------------------------------------------------------------- layers and states

int Animator::LayerCount() const {
    // The bounds checks in other methods call this, so they also bring layers_ up to date before
    // it is indexed.
    const_cast<Animator*>(this)->EnsureRuntime();
    return static_cast<int>(layers_.size());
}

std::string Animator::GetLayerName(int layer) const {
    const AnimatorController* c = controller.Get();
    return c && layer >= 0 && layer < static_cast<int>(c->layers.size()) ? c->layers[layer].name : std::string();
}

int Animator::GetLayerIndex(std::string_view name) const {
    const AnimatorController* c = controller.Get();
    if (!c) return -1;
    for (size_t i = 0; i < c->layers.size(); ++i)
        if (c->layers[i].name == name) return static_cast<int>(i);
    return -1;
}

float Animator::GetLayerWeight(int layer) const {
    return layer >= 0 && layer < LayerCount() ? layers_[layer].weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    // The base layer always weighs 1.
    if (layer > 0 && layer < LayerCount()) layers_[layer].weight = Mathf::Clamp01(weight);
}

const AnimatorControllerState* Animator::StateAt(int layer, int state) const {
    // Uses the controller the layers were built from, not the field, which may have been replaced
    // since. Indices of -1, meaning no state, give null.
    const AnimatorController* c = runtimeFor_;
    if (!c || layer < 0 || layer >= static_cast<int>(c->layers.size())) return nullptr;
    const auto& states = c->layers[layer].states;
    return state >= 0 && state < static_cast<int>(states.size()) ? &states[state] : nullptr;
}

// The result is always above zero, and callers divide by it without a check.
float Animator::StateLength(int layer, int state) const {
    const AnimatorControllerState* s = StateAt(layer, state);
    const AnimationClip* clip = s ? s->motion.Get() : nullptr;
    // A state without a clip (or with an empty one) runs one second per pass, so exit times still work.
    return clip && clip->Length() > 0.0f ? clip->Length() : 1.0f;
}

float Animator::StateRate(int layer, int state) const {
    const AnimatorControllerState* s = StateAt(layer, state);
    if (!s) return 0.0f;
    float rate = s->speed;
    // A parameter at 0 holds the state still, and a negative product runs it backwards.
    if (!s->speedParameter.empty()) rate *= GetFloat(s->speedParameter);
    return rate;
}

bool Animator::StateLoops(int layer, int state) const {
    const AnimatorControllerState* s = StateAt(layer, state);
    if (!s) return false;
    WrapMode mode = s->wrapMode;
    // The state's own mode goes first, then the clip's. If both are Default the state does not
    // loop.
    if (mode == WrapMode::Default && s->motion) mode = s->motion->wrapMode;
    return mode == WrapMode::Loop || mode == WrapMode::PingPong;
}

float Animator::ClipTime(int layer, int state, float normalizedTime) const {
    const float length = StateLength(layer, state);
    if (!StateLoops(layer, state)) return Mathf::Clamp01(normalizedTime) * length;
    // floor rather than a cast, so negative times wrap too: with length 2, 2.25 gives 0.5 and
    // -0.25 gives 1.5. Without looping, 2.25 would hold at the end, 2.
    float f = normalizedTime - std::floor(normalizedTime);
    return f * length;
}

AnimatorStateInfo Animator::InfoOf(int layer, int state, float normalizedTime) const {
    AnimatorStateInfo info;
    const AnimatorControllerState* s = StateAt(layer, state);
    if (!s) return info;
    info.fullPathHash = s->fullPathHash;
    info.shortNameHash = s->nameHash;
    info.tagHash = s->tagHash;
    info.normalizedTime = normalizedTime;
    info.length = StateLength(layer, state);
    info.speed = s->speed;
    info.speedMultiplier = s->speedParameter.empty() ? 1.0f : GetFloat(s->speedParameter);
    info.loop = StateLoops(layer, state);
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return {};
    const Layer& L = layers_[layer];
    // Before the first step no state has been entered, so the default state is reported instead of
    // an empty record.
    int state = L.current >= 0 ? L.current : (runtimeFor_ ? runtimeFor_->layers[layer].defaultStateIndex : -1);
    return InfoOf(layer, state, L.currentTime);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return {};
    const Layer& L = layers_[layer];
    return L.next >= 0 ? InfoOf(layer, L.next, L.nextTime) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < LayerCount() && layers_[layer].next >= 0;
}

AnimatorTransitionInfo Animator::GetAnimatorTransitionInfo(int layer) const {
    AnimatorTransitionInfo info;
    if (!IsInTransition(layer)) return info;
    const Layer& L = layers_[layer];
    const AnimatorControllerState* from = StateAt(layer, L.current);
    const AnimatorControllerState* to = StateAt(layer, L.next);
    // The name is built as "source -> destination", with "Any State" as the source for transitions
    // that may start anywhere.
    info.fullPathHash = StringToHash((L.fromAnyState ? std::string("Any State") : from->name) + " -> " + to->name);
    // A fade asked for by a cross-fade call has no controller transition behind it, so its user
    // name is 0.
    info.userNameHash = L.transition ? StringToHash(L.transition->name) : 0;
    info.normalizedTime = L.progress;
    info.duration = L.durationSeconds;
    info.anyState = L.fromAnyState;
    return info;
}

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layer) const {
    std::vector<AnimatorClipInfo> out;
    if (layer < 0 || layer >= LayerCount()) return out;
    const Layer& L = layers_[layer];
    // The weight is the state's share within its layer; the layer's own weight is not part of it.
    if (const AnimatorControllerState* s = StateAt(layer, L.current); s && s->motion)
        out.push_back({s->motion.Get(), L.next >= 0 ? 1.0f - L.progress : 1.0f});
    return out;
}

std::vector<AnimatorClipInfo> Animator::GetNextAnimatorClipInfo(int layer) const {
    std::vector<AnimatorClipInfo> out;
    if (!IsInTransition(layer)) return out;
    const Layer& L = layers_[layer];
    if (const AnimatorControllerState* s = StateAt(layer, L.next); s && s->motion)
        out.push_back({s->motion.Get(), L.progress});
    return out;
}

bool Animator::HasState(int layer, int stateHash) const {
    const_cast<Animator*>(this)->EnsureRuntime();
    // FindState writes through its references, so it gets local copies.
    int l = layer, s = -1;
    return FindState(stateHash, l, s);
}

// A negative layer searches every layer and the first match wins, in layer order. Both references
// are written only on success, so a failed search leaves the caller's values alone.
bool Animator::FindState(int hash, int& layer, int& state) const {
    const AnimatorController* c = runtimeFor_;
    if (!c) return false;
    for (int l = 0; l < static_cast<int>(c->layers.size()); ++l) {
        if (layer >= 0 && l != layer) continue;
        const auto& states = c->layers[l].states;
        for (int s = 0; s < static_cast<int>(states.size()); ++s)
            if (states[s].nameHash == hash || states[s].fullPathHash == hash) {
                layer = l;
                state = s;
                return true;
            }
    }
    return false;
}

// ---------------------------------------------------------------- play and cross-fade requests

void Animator::QueueRequest(int hash, int layer, bool crossFade, bool fixed, float duration, float time) {
    // Nothing changes state here: the request waits until Step reaches the layer, so callbacks run
    // only during an evaluation. The state is looked up now, so a wrong name is reported at the
    // call.
    if (!EnsureRuntime()) return;
    int l = layer, s = -1;
    if (!FindState(hash, l, s)) {
        Logger::Warning("The animator on '" + (GetGameObject() ? GetGameObject()->name : std::string()) +
                        "' has no state of hash " + std::to_string(hash) +
                        (layer >= 0 ? " in layer " + std::to_string(layer) : "") + ".");
        return;
    }
    Layer& L = layers_[l];
    // A cross-fade asked for after a waiting Play must start from the state played, so both are
    // kept. Play A then CrossFade B runs both; CrossFade B then Play A leaves only A; a further
    // cross-fade replaces the one waiting behind the Play.
    const bool afterPlay = crossFade && L.request.pending && !L.request.crossFade;
    if (!crossFade) L.followingCrossFade = Request{};
    Request& r = afterPlay ? L.followingCrossFade : L.request;
    r.pending = true;
    r.crossFade = crossFade;
    r.fixed = fixed;
    r.state = s;
    r.duration = duration;
    r.time = time;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    Play(StringToHash(state), layer, normalizedTime);
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
    // The time goes through unchecked because a value that is not finite has a meaning: no time
    // was given, and ApplyRequest then keeps the time of a state already playing or starts another
    // at 0.
    QueueRequest(stateHash, layer, false, false, 0.0f, normalizedTime);
}

void Animator::CrossFade(std::string_view state, float normalizedDuration, int layer, float normalizedTimeOffset) {
    CrossFade(StringToHash(state), normalizedDuration, layer, normalizedTimeOffset);
}

void Animator::CrossFade(int stateHash, float normalizedDuration, int layer, float normalizedTimeOffset) {
    // Unlike in Play, an offset that is not finite simply becomes 0. The duration is a fraction of
    // the source state's length.
    QueueRequest(stateHash, layer, true, false, normalizedDuration,
                 std::isfinite(normalizedTimeOffset) ? normalizedTimeOffset : 0.0f);
}

void Animator::CrossFadeInFixedTime(std::string_view state, float fixedDuration, int layer, float fixedTimeOffset) {
    CrossFadeInFixedTime(StringToHash(state), fixedDuration, layer, fixedTimeOffset);
}

void Animator::CrossFadeInFixedTime(int stateHash, float fixedDuration, int layer, float fixedTimeOffset) {
    // Duration and offset are in seconds here; ApplyRequest converts the offset once the length of
    // the target state is needed.
    QueueRequest(stateHash, layer, true, true, fixedDuration, std::isfinite(fixedTimeOffset) ? fixedTimeOffset : 0.0f);
}

// ---------------------------------------------------------------- behaviour calls

namespace {
// The animator being evaluated. A behaviour or handler may destroy it (even at once) from inside a call; the
// evaluation holds its control block, so this stays readable and says when to stop touching the animator.
thread_local ObjectControl* g_evaluating = nullptr;

// Names the animator under evaluation for as long as Step runs. The shared pointer keeps the
// control block readable after the animator is gone, and the previous value is restored so that a
// callback may step another animator in between.
struct EvaluationScope {
    explicit EvaluationScope(const std::shared_ptr<ObjectControl>& control) : held(control), previous(g_evaluating) {
        g_evaluating = held.get();
    }
    ~EvaluationScope() { g_evaluating = previous; }
    std::shared_ptr<ObjectControl> held;
    ObjectControl* previous;
};
}  // namespace

// Reads only the control block and no member, so it can be asked after a callback has destroyed
// the animator. Outside an evaluation it is false.
bool Animator::Alive() {
    ObjectControl* c = g_evaluating;
    return c && c->object != nullptr && !c->destroyRequested && !c->destroyedAtOnce;
}

void Animator::Notify(int layer, int state, Call call, float normalizedTime) {
    // Callers may pass the index of a layer that has no state yet; there is nobody to tell.
    if (state < 0) return;
    const Layer& L = layers_[layer];
    // Taken once, so all behaviours of this call see the same values even if one of them changes
    // the animator.
    const AnimatorStateInfo info = InfoOf(layer, state, normalizedTime);
    // Copies: a call may change what the lists hold (a rebind).
    std::vector<StateMachineBehaviour*> targets = L.stateBehaviours[state];
    // The state's own behaviours are called before those of the whole layer.
    targets.insert(targets.end(), L.machineBehaviours.begin(), L.machineBehaviours.end());
    for (StateMachineBehaviour* b : targets) {
        if (!Alive() || runtimeFor_ == nullptr) return;
        switch (call) {
            case Call::Enter: GuardedCall(b, "OnStateEnter", [&] { b->OnStateEnter(this, info, layer); }); break;
            case Call::Update: GuardedCall(b, "OnStateUpdate", [&] { b->OnStateUpdate(this, info, layer); }); break;
            case Call::Exit: GuardedCall(b, "OnStateExit", [&] { b->OnStateExit(this, info, layer); }); break;
        }
    }
}

void Animator::NotifyMachine(int layer, bool enter) {
    std::vector<StateMachineBehaviour*> targets = layers_[layer].machineBehaviours;
    // Read before the first call, as a behaviour may take the controller away.
    const int hash = runtimeFor_->layers[layer].nameHash;
    for (StateMachineBehaviour* b : targets) {
        if (!Alive()) return;
        if (enter) GuardedCall(b, "OnStateMachineEnter", [&] { b->OnStateMachineEnter(this, hash); });
        else GuardedCall(b, "OnStateMachineExit", [&] { b->OnStateMachineExit(this, hash); });
    }
}

// ---------------------------------------------------------------- state machine

bool Animator::ConditionsHold(const AnimatorStateTransition& t) const {
    // All conditions must hold, and an empty list does. A condition on a parameter that does not
    // exist never holds.
    for (const AnimatorCondition& c : t.conditions) {
        const ParameterValue* p = Parameter(StringToHash(c.parameter));
        if (!p) return false;
        const float v = p->type == AnimatorControllerParameterType::Float ? p->f : static_cast<float>(p->i);
        switch (c.mode) {
            case AnimatorConditionMode::If:
                if (!p->b) return false;
                break;
            case AnimatorConditionMode::IfNot:
                if (p->b) return false;
                break;
            case AnimatorConditionMode::Greater:
                // Written as a negated test so that a value that is not a number fails it.
                if (!(v > c.threshold)) return false;
                break;
            case AnimatorConditionMode::Less:
                if (!(v < c.threshold)) return false;
                break;
            case AnimatorConditionMode::Equals:
                // The threshold loses its fraction: 3.7 is compared as 3.
                if (p->i != static_cast<int>(c.threshold)) return false;
                break;
            case AnimatorConditionMode::NotEqual:
                if (p->i == static_cast<int>(c.threshold)) return false;
                break;
        }
    }
    return true;
}

void Animator::ConsumeTriggers(const AnimatorStateTransition& t) {
    // Called only when a transition really starts, so a trigger whose transition is not yet due
    // stays set for a later step.
    for (const AnimatorCondition& c : t.conditions)
        if (ParameterValue* p = Parameter(StringToHash(c.parameter));
            p && p->type == AnimatorControllerParameterType::Trigger)
            p->b = false;
}

bool Animator::Due(const AnimatorStateTransition& t, float prev, float now) const {
    // A transition without a resolved destination can never start.
    if (t.destinationIndex < 0) return false;
    if (!t.hasExitTime) return ConditionsHold(t);
    const float e = t.exitTime;
    bool reached;
    // With exit time 0.25, a step from 1.2 to 1.3 gives floor(1.05) = 1 against floor(0.95) = 0,
    // so the second pass reaches it. A condition that comes true between two crossings waits for
    // the next one.
    if (e < 1.0f) {
        // Once per loop: some k with prev < k + e <= now (the first evaluation of a state counts its start).
        reached = std::floor(now - e) > std::floor(prev - e) || (prev == now && prev == e);
    } else {
        // From 1 up the exit time counts passes since the state began and stays reached: 2.5 holds
        // from two and a half passes on, so a condition that comes true later starts the
        // transition at once.
        reached = now >= e;
    }
    return reached && ConditionsHold(t);
}

void Animator::ApplyRequest(int layer) {
    ApplyRequest(layer, layers_[layer].request);
    // The first request may have run callbacks that destroyed the animator or rebuilt its layers,
    // so the index is checked anew.
    if (!Alive() || !runtimeFor_ || layer >= static_cast<int>(layers_.size())) return;
    if (!layers_[layer].followingCrossFade.pending) return;
    ApplyRequest(layer, layers_[layer].followingCrossFade);
}

void Animator::ApplyRequest(int layer, Request& pending) {
    Layer& L = layers_[layer];
    // Copied and cleared before anything else, so that a request made by a callback below is
    // stored for later and not wiped out.
    Request r = pending;
    pending = Request{};
    if (!r.pending) return;
    if (!r.crossFade) {
        // Noted before the transition is touched: playing the state that already runs, with no
        // time given, must leave it alone.
        const bool same = r.state == L.current && L.next < 0;
        if (L.next >= 0 && L.next != r.state) {
            const int leaving = L.next;
            // Cleared before the call, so the behaviour already sees the transition as ended. The
            // state that was fading in exits first, and the current one follows below if it is not
            // the target.
            L.next = -1;
            Notify(layer, leaving, Call::Exit, L.nextTime);
        } else if (L.next == r.state) {
            // Jumping to the transition's destination ends the transition where it stands.
            const int leaving = L.current;
            const float leftAt = L.currentTime;
            L.current = L.next;
            L.currentTime = L.nextTime;
            L.next = -1;
            Notify(layer, leaving, Call::Exit, leftAt);
        }
        L.transition = nullptr;
        if (!Alive()) return;
        if (L.current != r.state) {
            Notify(layer, L.current, Call::Exit, L.currentTime);
            if (!Alive()) return;
            L.current = r.state;
            L.currentTime = std::isfinite(r.time) ? r.time : 0.0f;
            L.currentPrev = L.currentTime;
            // A state that was not active before gets Enter. If the target is already current, its
            // time may jump but it gets neither Exit nor Enter.
            Notify(layer, L.current, Call::Enter, L.currentTime);
        } else if (std::isfinite(r.time) || !same) {
            if (std::isfinite(r.time)) L.currentTime = r.time;
            L.currentPrev = L.currentTime;
        }
        return;
    }
    // A cross-fade: a running transition first ends where it stands.
    if (L.next >= 0) FinishTransition(layer);
    // Tested after the running transition has ended, so a cross-fade to that transition's
    // destination just completes it at once.
    if (!Alive() || L.current == r.state) return;
    L.next = r.state;
    // Layer times are in passes, so seconds are divided by the length: 0.5 s into a 2 s state is
    // 0.25.
    L.nextTime = r.fixed ? r.time / StateLength(layer, r.state) : r.time;
    L.nextPrev = L.nextTime;
    L.progress = 0.0f;
    // A relative duration is measured on the state being left: 0.25 of a 2 s state lasts 0.5 s.
    L.durationSeconds = r.fixed ? r.duration : r.duration * StateLength(layer, L.current);
    // Without a transition record CheckTransitions has no interruption rule to follow, so only
    // any-state transitions can cut into this fade.
    L.transition = nullptr;
    L.fromAnyState = false;
    Notify(layer, L.next, Call::Enter, L.nextTime);
    // With no duration the fade completes in the same call. The target has then been entered
    // before the old state exits.
    if (Alive() && L.durationSeconds <= 0.0f) FinishTransition(layer);
}

void Animator::FinishTransition(int layer) {
    Layer& L = layers_[layer];
    if (L.next < 0) return;
    // The old state and its time are saved because the layer is switched over before the Exit
    // call, which lets the behaviour see the new current state. The destination got its Enter when
    // the transition began and keeps its own running time.
    const int leaving = L.current;
    const float leftAt = L.currentTime;
    L.current = L.next;
    L.currentTime = L.nextTime;
    L.currentPrev = L.nextPrev;
    L.next = -1;
    L.transition = nullptr;
    Notify(layer, leaving, Call::Exit, leftAt);
}

void Animator::StartTransition(int layer, const AnimatorStateTransition& t, bool fromAny, bool fromNext) {
    Layer& L = layers_[layer];
    // Done before any callback, so a trigger set again by one of them counts as new and is not
    // swallowed.
    ConsumeTriggers(t);
    const int destination = t.destinationIndex;
    // Read before the interruption code moves the states. A transition taken from the
    // destination's list measures its duration on that destination.
    const float sourceLength = StateLength(layer, fromNext ? L.next : L.current);
    const float duration = t.hasFixedDuration ? t.duration : t.duration * sourceLength;
    auto passMachine = [&]() {
        // Only an exit transition leaves and re-enters the state machine. The result says whether
        // the animator lived through the calls.
        if (!t.isExit) return true;
        NotifyMachine(layer, false);
        if (!Alive()) return false;
        NotifyMachine(layer, true);
        return Alive();
    };
    // An interruption: the state being left behind stops being evaluated first.
    bool destinationEntered = false;
    if (L.next >= 0) {
        // The destination becomes the source of the new transition and keeps its times, while the
        // old source exits.
        if (fromNext) {
            const int leaving = L.current;
            const float leftAt = L.currentTime;
            L.current = L.next;
            L.currentTime = L.nextTime;
            L.currentPrev = L.nextPrev;
            L.next = -1;
            Notify(layer, leaving, Call::Exit, leftAt);
        } else if (L.next != destination) {
            const int leaving = L.next;
            // Cutting in from the source drops the unfinished destination, and the source stays
            // current.
            L.next = -1;
            Notify(layer, leaving, Call::Exit, L.nextTime);
        } else {
            // The state was entered when the running transition began, so it gets neither an Exit
            // nor a second Enter.
            destinationEntered = true;
            L.next = -1;
        }
        if (!Alive()) return;
    }
    if (duration <= 0.0f) {
        // An instant change calls Exit before Enter, unlike a fade, where the new state enters
        // first and the old one exits at the end.
        Notify(layer, L.current, Call::Exit, L.currentTime);
        if (!Alive() || !passMachine()) return;
        L.current = destination;
        L.currentTime = L.currentPrev = t.offset;
        if (!destinationEntered) Notify(layer, destination, Call::Enter, t.offset);
        return;
    }
    if (!passMachine()) return;
    L.next = destination;
    L.nextTime = L.nextPrev = t.offset;
    L.progress = 0.0f;
    L.durationSeconds = duration;
    // Points into the controller's own list; a rebuild in EnsureRuntime drops it together with the
    // layer.
    L.transition = &t;
    L.fromAnyState = fromAny;
    if (!destinationEntered) Notify(layer, destination, Call::Enter, t.offset);
}

void Animator::CheckTransitions(int layer) {
    Layer& L = layers_[layer];
    // At most one transition starts per call, and list order decides among those due. Any-state
    // transitions come first and may cut into a running transition whatever its interruption
    // source is.
    const AnimatorControllerLayer& data = runtimeFor_->layers[layer];
    for (const AnimatorStateTransition& t : data.anyStateTransitions) {
        if (!t.canTransitionToSelf && (t.destinationIndex == L.current || t.destinationIndex == L.next)) continue;
        // A condition that stays true would otherwise start the fade to the same state again in
        // every step.
        if (t.destinationIndex == L.next) continue;
        // Any state or not, an exit time is measured on the current state's time.
        if (Due(t, L.currentPrev, L.currentTime)) return StartTransition(layer, t, true, false);
    }
    if (L.current < 0) return;
    const auto& fromCurrent = data.states[L.current].transitions;
    if (L.next < 0) {
        for (const AnimatorStateTransition& t : fromCurrent)
            if (Due(t, L.currentPrev, L.currentTime)) return StartTransition(layer, t, false, false);
        return;
    }
    // A running transition may be cut into by the source's or the destination's transitions, as it says.
    const AnimatorStateTransition* running = L.transition;
    if (!running || L.fromAnyState) return;
    using S = TransitionInterruptionSource;
    auto trySource = [&]() {
        for (const AnimatorStateTransition& t : fromCurrent) {
            // With ordered interruption the search ends at the running transition, so only those
            // listed above it can cut in. Without it the running one is merely skipped.
            if (&t == running) {
                if (running->orderedInterruption) return false;
                continue;
            }
            if (t.destinationIndex == L.next) continue;
            if (Due(t, L.currentPrev, L.currentTime)) {
                StartTransition(layer, t, false, false);
                return true;
            }
        }
        return false;
    };
    auto tryDestination = [&]() {
        for (const AnimatorStateTransition& t : data.states[L.next].transitions) {
            // The destination has its own clock, so its transitions are tested against that.
            if (Due(t, L.nextPrev, L.nextTime)) {
                StartTransition(layer, t, false, true);
                return true;
            }
        }
        return false;
    };
    switch (running->interruptionSource) {
        case S::None: break;
        case S::Source: trySource(); break;
        case S::Destination: tryDestination(); break;
        case S::SourceThenDestination:
            // The second list is tried only if the first started nothing, as a successful start
            // has already changed the layer's states.
            if (!trySource()) tryDestination();
            break;
        case S::DestinationThenSource:
            if (!tryDestination()) trySource();
            break;
    }
}

// ---------------------------------------------------------------- evaluation

void Animator::Step(float deltaTime) {
    if (!EnsureRuntime()) return;
    // Must come before the first use of Alive, which is false without it.
    EvaluationScope scope(Control());
    // The animator's speed may be negative, which runs the states backwards.
    const float dt = deltaTime * speed;
    for (int li = 0; li < static_cast<int>(layers_.size()); ++li) {
        if (!Alive() || !runtimeFor_) return;
        Layer& L = layers_[li];
        // Happens once per build of the layers, in the first step and not on Awake, so behaviours
        // hear of it only during an evaluation.
        if (!L.entered) {
            L.entered = true;
            NotifyMachine(li, true);
            if (!Alive()) return;
            // A Play made before the first step, or in the call above, takes the place of the
            // default state, which then gets no calls at all.
            if (L.current < 0 && !L.request.pending) {
                L.current = runtimeFor_->layers[li].defaultStateIndex;
                L.currentTime = L.currentPrev = 0.0f;
                Notify(li, L.current, Call::Enter, 0.0f);
                if (!Alive()) return;
            }
        }
        ApplyRequest(li);
        if (!Alive()) return;
        if (L.current < 0) continue;
        // Time.
        L.currentPrev = L.currentTime;
        // Time is kept in passes and not wrapped, so exit times and root motion can count loops.
        // With dt 0.1, rate 2 and length 4 it grows by 0.05.
        L.currentTime += dt * StateRate(li, L.current) / StateLength(li, L.current);
        if (L.next >= 0) {
            L.nextPrev = L.nextTime;
            L.nextTime += dt * StateRate(li, L.next) / StateLength(li, L.next);
            // Progress uses the size of dt, so a fade moves forward even when the animator runs
            // backwards: 0.1 of a 0.5 s fade adds 0.2. A duration of 0 counts as complete.
            L.progress = L.durationSeconds > 0.0f ? L.progress + std::fabs(dt) / L.durationSeconds : 1.0f;
            if (L.progress >= 1.0f) {
                L.progress = 1.0f;
                FinishTransition(li);
                if (!Alive()) return;
            }
        }
        // Runs after a finished transition has been closed, so the new current state can leave
        // again in the same step.
        CheckTransitions(li);
        if (!Alive()) return;
        // A state entered just above gets its first Update in the same step. While a transition
        // runs, both states get one.
        Notify(li, L.current, Call::Update, L.currentTime);
        if (L.next >= 0 && Alive()) Notify(li, L.next, Call::Update, L.nextTime);
    }
    if (!Alive()) return;
    // Has to come before RootMotion: it binds the clips and sets the root motion switch, and both
    // decide which curves RootMotion reads.
    WritePose();
    RootMotion(dt);
    if (!Alive()) return;
    // IK passes.
    const AnimatorController* c = runtimeFor_;
    GameObject* go = GetGameObject();
    if (!c || !go) return;
    for (int li = 0; li < static_cast<int>(c->layers.size()); ++li) {
        if (!c->layers[li].iKPass) continue;
        // Handlers are gathered before any is called, since a handler may add or remove components
        // and disturb a walk over the live list.
        scratch_.clear();
        for (auto& comp : go->Components())
            if (dynamic_cast<IAnimatorIKHandler*>(comp.get())) scratch_.emplace_back(comp.get());
        // Walks a copy, as scratch_ is shared with RootMotion and could be refilled from inside a
        // call.
        for (auto& ref : std::vector<Ref<Component>>(scratch_))
            if (auto* h = dynamic_cast<IAnimatorIKHandler*>(ref.Get()))
                GuardedCall(ref.Get(), "OnAnimatorIK", [&] { h->OnAnimatorIK(li); });
        if (!Alive()) return;
    }
}

void Animator::WritePose() {
    GameObject* go = GetGameObject();
    if (pose_.Root() != go) pose_.SetRoot(go);
    bool handled = false;
    for (auto& comp : go->Components())
        if (dynamic_cast<IAnimatorMoveHandler*>(comp.get())) handled = true;
    // A move handler alone is enough to keep the root's curves from being written; otherwise the
    // root would be posed and moved for the same curves.
    pose_.SetRootMotion(applyRootMotion || handled);
    pose_.Begin();
    // The highest layer takes its share first.
    for (int li = static_cast<int>(layers_.size()) - 1; li >= 0; --li) {
        Layer& L = layers_[li];
        if (L.current < 0) continue;
        const float lw = li == 0 ? 1.0f : L.weight;
        const int states[2] = {L.current, L.next};
        // The two shares add up to the layer's weight: weight 0.5 at progress 0.25 gives 0.375 and
        // 0.125, leaving 0.5 to the layers below.
        const float weights[2] = {L.next >= 0 ? lw * (1.0f - L.progress) : lw, L.next >= 0 ? lw * L.progress : 0.0f};
        const float times[2] = {L.currentTime, L.nextTime};
        pose_.BeginLayer();
        for (int k = 0; k < 2; ++k) {
            const AnimatorControllerState* s = StateAt(li, states[k]);
            AnimationClip* clip = s ? s->motion.Get() : nullptr;
            // A missing next state is caught here as well, so -1 is never used as an index below.
            if (!clip || weights[k] <= 0.0f) continue;
            // Binding is put off until a state first has weight, and is repeated when the clip has
            // changed since.
            if (L.boundVersions[states[k]] != clip->Version()) {
                L.slots[states[k]] = pose_.Bind(*clip);
                L.boundVersions[states[k]] = clip->Version();
            }
            pose_.CountWeight(L.slots[states[k]], weights[k]);
        }
        // A second loop, because a clip's share depends on the total of both weights.
        for (int k = 0; k < 2; ++k) {
            const AnimatorControllerState* s = StateAt(li, states[k]);
            AnimationClip* clip = s ? s->motion.Get() : nullptr;
            if (!clip || weights[k] <= 0.0f) continue;
            // Turns the unwrapped pass count into a time inside the clip.
            pose_.AddClip(*clip, L.slots[states[k]], ClipTime(li, states[k], times[k]), weights[k]);
        }
        pose_.EndLayer();
    }
    pose_.Apply();
}

// Adds the movement of the root between two times of a state, scaled by weight, to the running
// sums. Curves are recognised through the slots that WritePose bound, so states without weight,
// which may be unbound, return early.
void Animator::AddRootDelta(int layer, int state, float from, float to, float weight, Vector3& position,
                            float rotation[4]) {
    const AnimatorControllerState* s = StateAt(layer, state);
    const AnimationClip* clip = s ? s->motion.Get() : nullptr;
    if (!clip || weight <= 0.0f) return;
    const std::vector<int>& slots = layers_[layer].slots[state];
    // The root's local pose in the clip at a clip time.
    auto poseAt = [&](float time, Vector3& p, Quaternion& q) {
        // Channels without a curve stay at zero or at no rotation, so they cancel out when two
        // poses are compared.
        float pos[3] = {0, 0, 0}, euler[3] = {0, 0, 0}, quat[4] = {0, 0, 0, 1};
        bool hasQuat = false;
        for (size_t i = 0; i < clip->curves.size() && i < slots.size(); ++i) {
            if (!pose_.IsRootSlot(slots[i])) continue;
            const AnimationCurveBinding& b = clip->curves[i];
            const float v = b.curve.Evaluate(time);
            // The last letter of the property name picks the component; anything but x, y or z
            // counts as the fourth.
            const char axis = b.property.back();
            const int ch = axis == 'x' ? 0 : axis == 'y' ? 1 : axis == 'z' ? 2 : 3;
            if (b.property.rfind("localPosition", 0) == 0 && ch < 3) pos[ch] = v;
            else if (b.property.rfind("localEulerAngles", 0) == 0 && ch < 3) euler[ch] = v;
            else if (b.property.rfind("localRotation", 0) == 0) {
                quat[ch] = v;
                hasQuat = true;
            }
        }
        p = Vector3(pos[0], pos[1], pos[2]);
        // If a clip has both kinds of rotation curve, the quaternion ones win.
        q = hasQuat ? Quaternion(quat[0], quat[1], quat[2], quat[3]).Normalized()
                    : Quaternion::Euler(euler[0], euler[1], euler[2]);
    };
    const float length = StateLength(layer, state);
    Vector3 p0, p1;
    Quaternion q0, q1;
    Vector3 dp;
    Quaternion dq = Quaternion::Identity();
    if (StateLoops(layer, state)) {
        // Counts the loop ends crossed. For a root going from 0 to 2 in one pass, a step from 0.9
        // to 1.1 crosses one: (2 - 1.8) + (0.2 - 0) = 0.4. The plain difference of the wrapped
        // poses would be -1.6, a jump back. Running backwards gives -1, and the formula then
        // yields -0.4.
        const float whole = std::floor(to) - std::floor(from);
        poseAt(ClipTime(layer, state, from), p0, q0);
        poseAt(ClipTime(layer, state, to), p1, q1);
        if (whole != 0.0f) {
            Vector3 ps, pe;
            Quaternion qs, qe;
            poseAt(0.0f, ps, qs);
            poseAt(length, pe, qe);
            // Across a loop's end: to the end, the whole passes between, then from the start.
            dp = (pe - p0) + (p1 - ps) + (pe - ps) * (whole - 1.0f);
            dq = Quaternion::Inverse(q0) * qe * Quaternion::Inverse(qs) * q1;
        } else {
            dp = p1 - p0;
            dq = Quaternion::Inverse(q0) * q1;
        }
    } else {
        // Once a state without looping has passed its end both times clamp to the same pose, so
        // the root stops.
        poseAt(Mathf::Clamp01(from) * length, p0, q0);
        poseAt(Mathf::Clamp01(to) * length, p1, q1);
        dp = p1 - p0;
        dq = Quaternion::Inverse(q0) * q1;
    }
    position += dp * weight;
    // Weighted quaternion sum on one hemisphere; normalised by the caller.
    const float sign = dq.w < 0.0f ? -1.0f : 1.0f;
    // q and -q are the same rotation; without the sign flip two equal turns could cancel each
    // other out.
    rotation[0] += sign * dq.x * weight;
    rotation[1] += sign * dq.y * weight;
    rotation[2] += sign * dq.z * weight;
    rotation[3] += sign * dq.w * weight;
}

void Animator::RootMotion(float /*dt*/) {
    // Reset first, so a step without root motion reports no movement rather than the last one.
    deltaPosition_ = Vector3::Zero();
    deltaRotation_ = Quaternion::Identity();
    GameObject* go = GetGameObject();
    scratch_.clear();
    for (auto& comp : go->Components())
        if (dynamic_cast<IAnimatorMoveHandler*>(comp.get())) scratch_.emplace_back(comp.get());
    const bool handled = !scratch_.empty();
    if (!applyRootMotion && !handled) return;
    Vector3 local;
    float rotation[4] = {0, 0, 0, 0};
    float remaining = 1.0f;
    for (int li = static_cast<int>(layers_.size()) - 1; li >= 0; --li) {
        Layer& L = layers_[li];
        if (L.current < 0 || remaining <= 0.0f) continue;
        // Mirrors the pose, where upper layers take their share first: a layer at 0.25 leaves 0.75
        // for the base. Here the weight is used up even if the layer's clips have no root curves.
        const float lw = (li == 0 ? 1.0f : L.weight) * remaining;
        const float share = L.next >= 0 ? L.progress : 0.0f;
        AddRootDelta(li, L.current, L.currentPrev, L.currentTime, lw * (1.0f - share), local, rotation);
        if (L.next >= 0) AddRootDelta(li, L.next, L.nextPrev, L.nextTime, lw * share, local, rotation);
        // Once nothing remains, the lower layers are skipped.
        remaining -= lw;
    }
    Quaternion turn(rotation[0], rotation[1], rotation[2], rotation[3]);
    // The sum is near zero when no clip contributed, and normalising that would divide by almost
    // nothing.
    const float n = std::sqrt(Quaternion::Dot(turn, turn));
    deltaRotation_ = n > 1e-6f ? turn.Normalized() : Quaternion::Identity();
    // The clips' movement is in the root's own axes, so it is turned by the rotation the object
    // has before this step's turn is applied.
    deltaPosition_ = go->GetTransform()->Rotation() * local;
    // Handlers replace the built-in movement, even with applyRootMotion on. They find the step's
    // deltas already set.
    if (handled) {
        for (auto& ref : std::vector<Ref<Component>>(scratch_))
            if (auto* h = dynamic_cast<IAnimatorMoveHandler*>(ref.Get()))
                GuardedCall(ref.Get(), "OnAnimatorMove", [&] { h->OnAnimatorMove(); });
        return;
    }
    ApplyBuiltinRootMotion();
}

void Animator::ApplyBuiltinRootMotion() {
    Transform* t = GetTransform();
    if (!t) return;
    t->SetPosition(t->Position() + deltaPosition_);
    // Multiplied on the right, so the turn is about the object's own axes. Each call adds the
    // deltas again, so a second one in the same step would move the object twice.
    t->SetRotation(t->Rotation() * deltaRotation_);
}

void Animator::RegisterType(TypeRegistry& registry) {
    // Lists the settings and Rebind for access by name; parameter values and layer states are not
    // among them.
    registry.Register<Animator, Behaviour>("Animator")
        .Field("controller", &Animator::controller)
        .Field("applyRootMotion", &Animator::applyRootMotion)
        .Field("updateMode", &Animator::updateMode)
        .Field("speed", &Animator::speed)
        .Method("Rebind", &Animator::Rebind);
}

}  // namespace engine
