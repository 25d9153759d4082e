#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/events/SafeAction.h"
#include "engine/animation/AnimatorController.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "scene-components/forwarders/ForwardedEvent.h"
#include "scene-components/forwarders/OnAnimatorIKEventForwarder.h"
#include "scene-components/forwarders/OnAnimatorMoveEventForwarder.h"
#include "scene-components/hooks/AnimatorState.h"
#include "scene-components/identifiable/AnimatorTransition.h"
#include "scene-components/identifiable/StateBehaviour.h"

namespace engine {
class Animator;
class TypeRegistry;
}  // namespace engine

namespace CorvaneCore::Identifiable {

// Wraps an animator: an event when the current state of a layer changes, typed parameter access that refuses
// infinite and not-a-number floats, and a record of every layer (weight, state, time, a running cross-fade) and
// every parameter.
//
// Reading a record freezes the animator (speed 0) in the recorded states and times; the recorded cross-fades
// and parameter values wait until the next frame's update, which applies them and lets the animator run again
// before it is evaluated. A record written in between takes its cross-fades and parameters from what is waiting.
//
// The record, per layer: weight (float), current state's short name hash (int), its normalised time (float),
// then whether a cross-fade runs (bool) and, when it does, its remaining length (float, as a fraction of the
// current state's length), its target state (int) and the target's normalised time (float). Then every parameter
// in the animator's order: a float, an int or a bool (bools and triggers).
class ControlledAnimator : public StateBehaviour {
public:
    // A cross-fade waiting to be played.
    struct Crossfade {
        int state = 0;
        float duration = 0.0f;  // a fraction of the current state's length, as the animator's cross-fade takes it
        int layer = 0;
        float normalizedTime = 0.0f;  // where the target state starts

        void Play(engine::Animator& animator) const;
    };

    // One parameter's value; the constructor of a kind sets that value and zeroes the others.
    struct ParameterValue {
        bool boolValue = false;
        float floatValue = 0.0f;
        int intValue = 0;

        ParameterValue() = default;
        explicit ParameterValue(bool value) : boolValue(value) {}
        explicit ParameterValue(float value) : floatValue(value) {}
        explicit ParameterValue(int value) : intValue(value) {}
    };

    using StateChangedHandler = Utility::SafeAction<int, int, int>::Handler;
    using MoveHandler = Utility::OnAnimatorMoveEventForwarder::Handler;
    using IKHandler = Utility::OnAnimatorIKEventForwarder::Handler;

    // Per layer, the state Stop returns it to (a state hash), and the baked transitions; baked outside the game
    // from the animator's state machine, set in scene data.
    std::vector<int> defaultStates;
    std::vector<AnimatorTransitionCollection> transitions;
    // The wrapped animator.
    engine::Ref<engine::Animator> animator;

    // (layer, previous state hash, new state hash), raised from the update in layer order. The first update
    // after creation only takes note of the states.
    void AddOnAnimatorStateChanged(const StateChangedHandler& handler) { onAnimatorStateChanged_.Subscribe(handler); }
    void RemoveOnAnimatorStateChanged(const StateChangedHandler& handler) {
        onAnimatorStateChanged_.Unsubscribe(handler);
    }
    // The animator's callbacks, through forwarders on the animator's object that exist while someone listens.
    // While the move event has a handler, the animator leaves applying root motion to it.
    virtual Utility::OnAnimatorIKEventForwarder* OnAnimatorIKEventForwarder();
    virtual Utility::OnAnimatorMoveEventForwarder* OnAnimatorMoveEventForwarder();
    void AddOnAnimatorIK(const IKHandler& handler);
    void RemoveOnAnimatorIK(const IKHandler& handler);
    void AddOnAnimatorMove(const MoveHandler& handler);
    void RemoveOnAnimatorMove(const MoveHandler& handler);

    // The root motion of the animator's last evaluation (world-space movement, turn relative to the object).
    virtual engine::Vector3 DeltaPosition() const;
    virtual engine::Quaternion DeltaRotation() const;

    // The wrapped animator; setting it: null clears it, a live animator is taken (true), anything else is refused.
    virtual engine::Object* ControlledObject() const;
    virtual bool SetControlledObject(engine::Object* value);

    // Subscriptions to the animator's AnimatorState behaviours named `state`; true when one took the handler.
    virtual bool AddStateEnterListener(std::string_view state, const Utility::SafeAction<>::Handler& handler);
    virtual bool AddStateExitListener(std::string_view state, const Utility::SafeAction<>::Handler& handler);
    virtual bool AddStateMachineEnterListener(std::string_view state, const Utility::SafeAction<>::Handler& handler);
    virtual bool AddStateMachineExitListener(std::string_view state, const Utility::SafeAction<>::Handler& handler);
    bool AddStateNormalizedTimeListener(std::string_view state, float normalizedTime,
                                        const Utility::AnimatorState::Callback& handler);

    // Parameters by name hash. Triggers are set and reset through the boolean setter. SetFloat refuses an
    // infinite or not-a-number value with an error line; the damped setter ignores one silently.
    virtual void SetTrigger(int id);
    virtual void ResetTrigger(int id);
    virtual void SetBool(int id, bool value);
    virtual void SetFloat(int id, float value);
    virtual void SetFloat(int id, float value, float dampTime, float deltaTime);
    virtual void SetInteger(int id, int value);
    virtual bool GetBool(int id) const;
    virtual float GetFloat(int id) const;
    virtual int GetInteger(int id) const;
    virtual bool HasParameter(int id);
    // Answers false without looking, whatever the animator has; HasParameter(id) is the query to use.
    bool HasParameter(int id, engine::AnimatorControllerParameterType parameterType) const;

    // Layers and states. The weight operations ignore layers at or above the layer count taken at creation.
    void SetLayerWeight(int layer, float value);
    float GetLayerWeight(int layer) const;
    // At once, not queued.
    virtual void CrossFade(int stateNameHash, float transitionDuration, int layer, float normalizedTime);
    virtual bool HasState(int layerIndex, int stateID) const;
    bool IsCurrentState(std::string_view stateName, int layer) const;
    // The names of the clips the layer plays, joined with ", "; empty when none.
    std::string GetCurrentClipNames(int layer) const;
    // Back to the baked default state of the layer, or of every layer.
    virtual void Stop(int layer);
    virtual void Stop();
    // Every layer to its default state and every parameter to the value it had at creation.
    void DoReset();

    // "Missing Animator" without an animator; "Baked values does not match statemachine. Bake required." when the
    // baked tables do not have one entry per layer.
    Utility::ErrorBuilder ErrorCheck(Utility::ErrorBuilder builder) override;

    void GetState(State::IWriter& writer) const override;
    void SetState(State::IReader& reader) override;

    // Takes the animator's parameters, their values and its layer count; once (creation, or a first
    // HasParameter).
    void Initialize();
    bool IsInitialized() const { return isInitialized_; }
    // True while a record that was read waits for the next update.
    bool AnimatorDirty() const { return animatorDirty_; }
    int LayerCount() const { return layerCount_; }

    void Awake() override;
    void Update() override;

    static void RegisterType(engine::TypeRegistry& registry);

private:
    void SetParameters(const std::vector<ParameterValue>& values);
    // The remaining length of a layer's running transition per unit of its progress: the baked length of the
    // transition of that name hash over the source state's speed (1 over it when none is baked).
    float GetTransitionNormalizedDuration(int layer, int hash, float sourceSpeed) const;
    ParameterValue LiveValue(const engine::AnimatorControllerParameter& parameter) const;

    Utility::SafeAction<int, int, int> onAnimatorStateChanged_;
    bool isInitialized_ = false;
    std::vector<Crossfade> crossfades_;
    bool animatorDirty_ = false;
    std::vector<engine::AnimatorControllerParameter> parameters_;
    std::vector<ParameterValue> parameterValues_;
    std::vector<ParameterValue> defaultParameterValues_;
    int layerCount_ = 0;
    bool isCurrentStateSet_ = false;
    std::vector<int> currentState_;
    std::vector<float> layerWeights_;
    Utility::ForwardedEvent<Utility::OnAnimatorIKEventForwarder> animatorIK_;
    Utility::ForwardedEvent<Utility::OnAnimatorMoveEventForwarder> animatorMove_;
};

}  // namespace CorvaneCore::Identifiable
