/*
 * Drives an engine animator through calls that tolerate a missing one, and turns its layers and
 * parameters into a record that can be read back. Initialize takes the parameter list, default
 * values and layer count once, and the later loops rely on those sizes. SetState plays the
 * recorded states at once but parks cross-fades and parameter values behind animatorDirty_; the
 * next Update hands them to the animator. GetState picks parked or live values by that same flag,
 * and has to write its fields in exactly the order SetState reads them.
 */
#include "scene-components/identifiable/ControlledAnimator.h"

#include <cmath>
#include <string>

#include "core/state/IReader.h"
#include "core/state/IWriter.h"
#include "core/utility/EnumeratorExtensions.h"
#include "core/utility/ErrorCheckUtility.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/math/Mathf.h"
#include "engine/registry/TypeRegistry.h"
#include "scene-components/hooks/AnimatorStateExtensions.h"
#include "scene-components/identifiable/ControlledObject.h"

namespace CorvaneCore::Identifiable {

using engine::AnimatorControllerParameterType;
using Utility::AnimatorStateExtensions;

void ControlledAnimator::Crossfade::Play(engine::Animator& target) const {
    target.CrossFade(state, duration, layer, normalizedTime);
}

namespace {
// A missing animator gives a null host instead of being dereferenced.
engine::GameObject* HostOf(const engine::Animator* animator) { return animator ? animator->GetGameObject() : nullptr; }
}  // namespace

// ---------------------------------------------------------------- events

Utility::OnAnimatorIKEventForwarder* ControlledAnimator::OnAnimatorIKEventForwarder() {
    return animatorIK_.Forwarder(HostOf(animator.Get()));
}

Utility::OnAnimatorMoveEventForwarder* ControlledAnimator::OnAnimatorMoveEventForwarder() {
    return animatorMove_.Forwarder(HostOf(animator.Get()));
}

// Only adding needs the host object. Removal goes by the handler alone, so it is still carried out
// after the animator has gone.
void ControlledAnimator::AddOnAnimatorIK(const IKHandler& handler) { animatorIK_.Add(HostOf(animator.Get()), handler); }
void ControlledAnimator::RemoveOnAnimatorIK(const IKHandler& handler) { animatorIK_.Remove(handler); }

void ControlledAnimator::AddOnAnimatorMove(const MoveHandler& handler) {
    animatorMove_.Add(HostOf(animator.Get()), handler);
}
void ControlledAnimator::RemoveOnAnimatorMove(const MoveHandler& handler) { animatorMove_.Remove(handler); }

// Without an animator the answer is no motion, a zero vector here and the identity rotation below,
// so a caller can apply both without testing first.
engine::Vector3 ControlledAnimator::DeltaPosition() const {
    const engine::Animator* a = animator.Get();
    return a ? a->DeltaPosition() : engine::Vector3::Zero();
}

engine::Quaternion ControlledAnimator::DeltaRotation() const {
    const engine::Animator* a = animator.Get();
    return a ? a->DeltaRotation() : engine::Quaternion::Identity();
}

engine::Object* ControlledAnimator::ControlledObject() const { return animator.Get(); }

// Before `::` the compiler looks only for types and namespaces, so this ControlledObject is the
// one from the included header and not the getter above.
bool ControlledAnimator::SetControlledObject(engine::Object* value) { return ControlledObject::Set(animator, value); }

// ---------------------------------------------------------------- state hooks

bool ControlledAnimator::AddStateEnterListener(std::string_view state, const Utility::SafeAction<>::Handler& handler) {
    return AnimatorStateExtensions::AddStateEnterListener(animator.Get(), state, handler);
}

bool ControlledAnimator::AddStateExitListener(std::string_view state, const Utility::SafeAction<>::Handler& handler) {
    return AnimatorStateExtensions::AddStateExitListener(animator.Get(), state, handler);
}

bool ControlledAnimator::AddStateMachineEnterListener(std::string_view state,
                                                      const Utility::SafeAction<>::Handler& handler) {
    return AnimatorStateExtensions::AddStateMachineEnterListener(animator.Get(), state, handler);
}

bool ControlledAnimator::AddStateMachineExitListener(std::string_view state,
                                                     const Utility::SafeAction<>::Handler& handler) {
    return AnimatorStateExtensions::AddStateMachineExitListener(animator.Get(), state, handler);
}

bool ControlledAnimator::AddStateNormalizedTimeListener(std::string_view state, float normalizedTime,
                                                        const Utility::AnimatorState::Callback& handler) {
    return AnimatorStateExtensions::AddStateNormalizedTimeListener(animator.Get(), state, normalizedTime, handler);
}

// ---------------------------------------------------------------- parameters

void ControlledAnimator::SetTrigger(int id) { SetBool(id, true); }

// Like SetTrigger, this goes through the virtual SetBool, so an override of that setter covers
// triggers as well.
void ControlledAnimator::ResetTrigger(int id) { SetBool(id, false); }

void ControlledAnimator::SetBool(int id, bool value) {
    if (engine::Animator* a = animator.Get()) a->SetBool(id, value);
}

void ControlledAnimator::SetFloat(int id, float value) {
    // Infinity and NaN are tested apart only so that the error line can say which it was. Both
    // tests come before the animator is looked up, so a bad value is logged even when there is
    // none. The number in the message is the parameter's name hash.
    if (std::isinf(value)) {
        engine::Logger::Error("Attempted setting " + std::to_string(id) + " to infinity.");
        return;
    }
    if (std::isnan(value)) {
        engine::Logger::Error("Attempted setting " + std::to_string(id) + " to NaN.");
        return;
    }
    if (engine::Animator* a = animator.Get()) a->SetFloat(id, value);
}

void ControlledAnimator::SetFloat(int id, float value, float dampTime, float deltaTime) {
    // One test covers infinity and NaN; the animator is not called at all then, so no damping step
    // is taken for this deltaTime.
    if (!std::isfinite(value)) return;
    if (engine::Animator* a = animator.Get()) a->SetFloat(id, value, dampTime, deltaTime);
}

void ControlledAnimator::SetInteger(int id, int value) {
    if (engine::Animator* a = animator.Get()) a->SetInteger(id, value);
}

// The three getters answer false or 0 when there is no animator, which a caller cannot tell from a
// parameter that really holds that value.
bool ControlledAnimator::GetBool(int id) const {
    const engine::Animator* a = animator.Get();
    return a && a->GetBool(id);
}

float ControlledAnimator::GetFloat(int id) const {
    const engine::Animator* a = animator.Get();
    return a ? a->GetFloat(id) : 0.0f;
}

int ControlledAnimator::GetInteger(int id) const {
    const engine::Animator* a = animator.Get();
    return a ? a->GetInteger(id) : 0;
}

bool ControlledAnimator::HasParameter(int id) {
    // Lets the query work before Awake. An early call therefore also fixes the default values that
    // DoReset later returns to, since Initialize does its work only once.
    Initialize();
    for (const auto& p : parameters_)
        if (p.nameHash == id) return true;
    return false;
}

bool ControlledAnimator::HasParameter(int, engine::AnimatorControllerParameterType) const { return false; }

void ControlledAnimator::SetParameters(const std::vector<ParameterValue>& values) {
    engine::Animator* a = animator.Get();
    if (!a) return;
    // Values are matched to parameters by position, not by hash, and the shorter list ends the
    // walk: with three parameters and two values, the third parameter keeps what it has.
    for (size_t i = 0; i < parameters_.size() && i < values.size(); ++i) {
        const int hash = parameters_[i].nameHash;
        switch (parameters_[i].type) {
            // Floats take the checked setter, so an infinite or NaN value that came in with a
            // record is dropped with an error line and the parameter stays as it was.
            case AnimatorControllerParameterType::Float: SetFloat(hash, values[i].floatValue); break;
            case AnimatorControllerParameterType::Int: a->SetInteger(hash, values[i].intValue); break;
            case AnimatorControllerParameterType::Bool: a->SetBool(hash, values[i].boolValue); break;
            case AnimatorControllerParameterType::Trigger:
                // A false value resets the trigger explicitly; skipping it would leave a trigger
                // raised that the values say is down.
                if (values[i].boolValue) SetTrigger(hash);
                else ResetTrigger(hash);
                break;
        }
    }
}

ControlledAnimator::ParameterValue ControlledAnimator::LiveValue(
    const engine::AnimatorControllerParameter& parameter) const {
    switch (parameter.type) {
        case AnimatorControllerParameterType::Float: return ParameterValue(GetFloat(parameter.nameHash));
        case AnimatorControllerParameterType::Int: return ParameterValue(GetInteger(parameter.nameHash));
        case AnimatorControllerParameterType::Bool:
        case AnimatorControllerParameterType::Trigger: return ParameterValue(GetBool(parameter.nameHash));
    }
    // Reached only for a type that none of the cases names; the result then has false and zeros.
    return {};
}

// ---------------------------------------------------------------- layers and states

void ControlledAnimator::SetLayerWeight(int layer, float value) {
    engine::Animator* a = animator.Get();
    // layerCount_ is 0 until Initialize has run, so before that the call has no effect for any
    // layer.
    if (a && layer >= 0 && layer < layerCount_) a->SetLayerWeight(layer, value);
}

float ControlledAnimator::GetLayerWeight(int layer) const {
    const engine::Animator* a = animator.Get();
    return a && layer >= 0 && layer < layerCount_ ? a->GetLayerWeight(layer) : 0.0f;
}

void ControlledAnimator::CrossFade(int stateNameHash, float transitionDuration, int layer, float normalizedTime) {
    if (engine::Animator* a = animator.Get()) a->CrossFade(stateNameHash, transitionDuration, layer, normalizedTime);
}

bool ControlledAnimator::HasState(int layerIndex, int stateID) const {
    const engine::Animator* a = animator.Get();
    return a && a->HasState(layerIndex, stateID);
}

bool ControlledAnimator::IsCurrentState(std::string_view stateName, int layer) const {
    const engine::Animator* a = animator.Get();
    return a && a->GetCurrentAnimatorStateInfo(layer).IsName(stateName);
}

std::string ControlledAnimator::GetCurrentClipNames(int layer) const {
    const engine::Animator* a = animator.Get();
    if (!a) return {};
    std::vector<std::string> names;
    // A clip entry without a clip is listed as "NULL" and not skipped, so the text has one name
    // per entry.
    for (const engine::AnimatorClipInfo& info : a->GetCurrentAnimatorClipInfo(layer))
        names.push_back(info.clip ? info.clip->name : std::string("NULL"));
    return Utility::EnumeratorExtensions::EnumeratorExtensions::ToElementString(names);
}

void ControlledAnimator::Stop(int layer) {
    engine::Animator* a = animator.Get();
    // The bound is the baked table and not the layer count. With three layers and two baked
    // entries, Stop() asks for layers 0, 1 and 2, and layer 2 is left alone.
    if (a && layer >= 0 && layer < static_cast<int>(defaultStates.size()))
        a->Play(defaultStates[static_cast<size_t>(layer)], layer);
}

void ControlledAnimator::Stop() {
    for (int layer = 0; layer < layerCount_; ++layer) Stop(layer);
}

void ControlledAnimator::DoReset() {
    engine::Animator* a = animator.Get();
    if (!a) return;
    // The animator is held still while states and parameters are put back. The speed ends at 1
    // whatever it was before, because the earlier speed is not saved.
    a->speed = 0.0f;
    Stop();
    // The defaults come from Initialize; before it has run both lists are empty and this changes
    // nothing.
    SetParameters(defaultParameterValues_);
    a->speed = 1.0f;
}

// ---------------------------------------------------------------- validation

Utility::ErrorBuilder ControlledAnimator::ErrorCheck(Utility::ErrorBuilder builder) {
    using Utility::ErrorCheckUtility;
    const engine::Animator* a = animator.Get();
    // Without an animator there is no layer count to hold the baked tables against, so the missing
    // reference is the only thing reported.
    if (!a) return ErrorCheckUtility::AddToBuilderNotNull(std::move(builder), animator);
    // Asks the animator itself and not layerCount_, so the check also works on a component that
    // was never initialised. Each table is compared separately: two layers with two default states
    // but one transition collection are reported.
    const size_t layers = static_cast<size_t>(a->LayerCount());
    if (defaultStates.size() != layers || transitions.size() != layers)
        builder = ErrorCheckUtility::AddToBuilderFormat(std::move(builder),
                                                        "Baked values does not match statemachine. Bake required.", {});
    return builder;
}

// ---------------------------------------------------------------- record

float ControlledAnimator::GetTransitionNormalizedDuration(int layer, int hash, float sourceSpeed) const {
    // The first baked entry with the hash decides. A baked length of 0.25 at source speed 2 gives
    // 0.125; a hash that is not in the table gives 1 / 2 = 0.5 at the same speed.
    if (layer >= 0 && layer < static_cast<int>(transitions.size()))
        for (const AnimatorTransition& t : transitions[static_cast<size_t>(layer)].transitions)
            if (t.transitionID == hash) return t.transitionNormalizedDuration / sourceSpeed;
    return 1.0f / sourceSpeed;
}

void ControlledAnimator::GetState(State::IWriter& writer) const {
    const engine::Animator* a = animator.Get();
    // The layer count taken at creation is the record's shape (the reader expects as many layers), whatever the
    // animator holds now; a missing animator writes its layers as standing in no state.
    for (int layer = 0; layer < layerCount_; ++layer) {
        const engine::AnimatorStateInfo current =
            a ? a->GetCurrentAnimatorStateInfo(layer) : engine::AnimatorStateInfo{};
        writer.Write(layerWeights_[static_cast<size_t>(layer)]);
        // The cast fixes the written width to what ReadInt32 takes back in SetState.
        writer.Write(static_cast<int32_t>(current.shortNameHash));
        writer.Write(current.normalizedTime);
        // Until Update has played the parked cross-fades the animator knows nothing of them, so
        // asking it here would drop them from the record.
        if (animatorDirty_) {
            const Crossfade* queued = nullptr;
            // SetState empties the queue and then adds at most one entry per layer, so the first
            // match is the only one.
            for (const Crossfade& c : crossfades_)
                if (c.layer == layer) {
                    queued = &c;
                    break;
                }
            // SetState reads the three cross-fade fields only after a true here; writing them
            // without it, or the flag without them, would shift everything read afterwards.
            writer.Write(queued != nullptr);
            if (queued) {
                writer.Write(queued->duration);
                writer.Write(static_cast<int32_t>(queued->state));
                writer.Write(queued->normalizedTime);
            }
            continue;
        }
        // True only with an animator present, which is why the calls through `a` further down need
        // no test of their own.
        const bool inTransition = a && a->IsInTransition(layer);
        writer.Write(inTransition);
        if (!inTransition) continue;
        const engine::AnimatorTransitionInfo transition = a->GetAnimatorTransitionInfo(layer);
        const engine::AnimatorStateInfo next = a->GetNextAnimatorStateInfo(layer);
        // The part still to run times the length for the whole transition. At 40% progress with a
        // baked length of 0.25 and source speed 1 this is 0.6 * 0.25 = 0.15; at speed 2 it is
        // 0.075.
        writer.Write((1.0f - transition.normalizedTime) *
                     GetTransitionNormalizedDuration(layer, transition.userNameHash, current.speed));
        writer.Write(static_cast<int32_t>(next.shortNameHash));
        writer.Write(next.normalizedTime);
    }
    // Neither a count nor the types are written, so a record can only be read against the same
    // parameter list in the same order.
    for (size_t i = 0; i < parameters_.size(); ++i) {
        const ParameterValue value = animatorDirty_ ? parameterValues_[i] : LiveValue(parameters_[i]);
        switch (parameters_[i].type) {
            case AnimatorControllerParameterType::Float: writer.Write(value.floatValue); break;
            case AnimatorControllerParameterType::Int: writer.Write(static_cast<int32_t>(value.intValue)); break;
            case AnimatorControllerParameterType::Bool:
            case AnimatorControllerParameterType::Trigger: writer.Write(value.boolValue); break;
        }
    }
}

void ControlledAnimator::SetState(State::IReader& reader) {
    engine::Animator* a = animator.Get();
    // Drops cross-fades from an earlier record that no update has played yet; otherwise two
    // records read within one frame would both have theirs played.
    crossfades_.clear();
    for (int layer = 0; layer < layerCount_; ++layer) {
        SetLayerWeight(layer, reader.ReadSingle());
        // State and time are read before the animator is tested, and the weight is read as a call
        // argument, so the reader moves on by the same amount whether or not an animator is there.
        const int state = reader.ReadInt32();
        const float time = reader.ReadSingle();
        if (a) a->Play(state, layer, time);
        if (!reader.ReadBoolean()) continue;
        // After the step below, 0.15 stays 0.15, 1.8 and infinity become 1, and NaN becomes 0.
        float duration = reader.ReadSingle();
        // A source state standing still (speed 0) gives an infinite remaining length, or not a number once the
        // transition has ended; neither may reach the animator's cross-fade.
        duration = std::isnan(duration) ? 0.0f : engine::Mathf::Clamp01(duration);
        const int target = reader.ReadInt32();
        const float targetTime = reader.ReadSingle();
        crossfades_.push_back({target, duration, layer, targetTime});
    }
    if (a) a->speed = 0.0f;
    // The values are only stored here. Indexing by i holds because Initialize gave
    // parameterValues_ the size of parameters_, and neither is resized afterwards. The kinds have
    // to be read just as GetState writes them.
    for (size_t i = 0; i < parameters_.size(); ++i) {
        switch (parameters_[i].type) {
            case AnimatorControllerParameterType::Float:
                parameterValues_[i] = ParameterValue(reader.ReadSingle());
                break;
            case AnimatorControllerParameterType::Int:
                parameterValues_[i] = ParameterValue(static_cast<int>(reader.ReadInt32()));
                break;
            case AnimatorControllerParameterType::Bool:
            case AnimatorControllerParameterType::Trigger:
                parameterValues_[i] = ParameterValue(reader.ReadBoolean());
                break;
        }
    }
    // Set even without an animator. Update then returns before clearing it, and GetState goes on
    // writing the parked parameter values instead of zeros.
    animatorDirty_ = true;
}

// ---------------------------------------------------------------- lifetime

void ControlledAnimator::Initialize() {
    if (isInitialized_) return;
    const engine::Animator* a = animator.Get();
    // Without an animator the lists stay empty and the layer count is 0, so the loops over them do
    // nothing.
    parameters_ = a ? a->Parameters() : std::vector<engine::AnimatorControllerParameter>{};
    // The hashes are worked out from the names here, so ids made with StringToHash match. This has
    // to come before the defaults are read, because LiveValue looks parameters up by nameHash.
    for (auto& p : parameters_) p.nameHash = engine::Animator::StringToHash(p.name);
    animatorDirty_ = false;
    crossfades_.clear();
    // Both value lists get one entry per parameter, which SetParameters, GetState and SetState
    // count on when they use one index for all of them.
    parameterValues_.assign(parameters_.size(), ParameterValue{});
    defaultParameterValues_.assign(parameters_.size(), ParameterValue{});
    for (size_t i = 0; i < parameters_.size(); ++i) defaultParameterValues_[i] = LiveValue(parameters_[i]);
    layerCount_ = a ? a->LayerCount() : 0;
    isCurrentStateSet_ = false;
    // The zeros are placeholders, not states; isCurrentStateSet_ being false keeps the first
    // Update from comparing against them.
    currentState_.assign(static_cast<size_t>(layerCount_), 0);
    // The weights a record writes are those of the last update; until the first one they are the animator's
    // own, so that a record taken before it does not silence every layer.
    layerWeights_.assign(static_cast<size_t>(layerCount_), 0.0f);
    // `a` needs no test: when it is null the layer count is 0 and the body does not run.
    for (int layer = 0; layer < layerCount_; ++layer)
        layerWeights_[static_cast<size_t>(layer)] = a->GetLayerWeight(layer);
    isInitialized_ = true;
}

void ControlledAnimator::Awake() { Initialize(); }

void ControlledAnimator::Update() {
    engine::Animator* a = animator.Get();
    if (!a) return;
    if (animatorDirty_) {
        for (const Crossfade& c : crossfades_) c.Play(*a);
        crossfades_.clear();
        SetParameters(parameterValues_);
        // Cleared only after both parked sets have been handed over, since from here on GetState
        // asks the animator itself.
        animatorDirty_ = false;
        // Ends the freeze that SetState began. The speed becomes 1 and does not return to an
        // earlier value, as none is kept.
        a->speed = 1.0f;
    }
    for (int layer = 0; layer < layerCount_; ++layer) {
        const int hash = a->GetCurrentAnimatorStateInfo(layer).shortNameHash;
        const size_t i = static_cast<size_t>(layer);
        // For example, when layer 1 goes from hash 10 to hash 20, handlers get (1, 10, 20), and 20
        // becomes the value the next update compares with.
        if (isCurrentStateSet_ && hash != currentState_[i]) {
            const int previous = currentState_[i];
            // Handlers run before this layer's weight is sampled, so a record written from inside
            // one still carries the previous update's weight for this layer and those above it,
            // while lower layers already have the new one.
            onAnimatorStateChanged_.Invoke(layer, previous, hash);
            // A handler may have let the animator or this component go.
            if (!animator || i >= currentState_.size()) return;
        }
        currentState_[i] = hash;
        layerWeights_[i] = a->GetLayerWeight(layer);
    }
    // The first walk raises no event and so cannot leave early; every layer's state has been noted
    // by the time comparisons are switched on.
    isCurrentStateSet_ = true;
}

// Only the two baked tables and the animator reference are registered here. The parameter lists,
// layer count and weights are left out because Initialize builds them from the animator at run
// time.
void ControlledAnimator::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<ControlledAnimator, StateBehaviour>("ControlledAnimator")
        .Field("defaultStates", &ControlledAnimator::defaultStates)
        .Field("transitions", &ControlledAnimator::transitions)
        .Field("animator", &ControlledAnimator::animator);
}

}  // namespace CorvaneCore::Identifiable
