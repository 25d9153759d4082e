#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/events/SafeAction.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/Event.h"

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::Utility {

// A state-machine behaviour, placed on an animator state (or a layer's machine) in the controller's data, that
// turns the animator's calls into events: the state entered and left, the machine entered and left, and callbacks
// at chosen points of the state's normalised time (0.75: three quarters through its first pass; 1.5: half way
// through the second). `state` names it for listeners; several behaviours may share a name.
class AnimatorState : public engine::StateMachineBehaviour {
public:
    using Callback = engine::Delegate<const std::string&, float>;

    // A callback at a threshold of normalised time.
    class NormalizedTimeSubscriber {
    public:
        NormalizedTimeSubscriber(float time, Callback callback) : callback(std::move(callback)), time(time) {}

        // The threshold lies in (previousTime, currentTime]: it was crossed in this update.
        bool ShouldInvoke(float previousTime, float currentTime) const {
            return previousTime < time && time <= currentTime;
        }
        // Calls back with the sender's name and the threshold (nothing without a callback).
        void Invoke(const std::string& sender) const {
            if (callback) callback(sender, time);
        }

        friend bool operator==(const NormalizedTimeSubscriber& a, const NormalizedTimeSubscriber& b) {
            return a.time == b.time && a.callback == b.callback;
        }
        friend bool operator==(const NormalizedTimeSubscriber& a, const Callback& b) { return a.callback == b; }

        Callback callback;
        float time = 0.0f;
    };

    std::string state;

    void AddStateEnter(const SafeAction<>::Handler& handler) { stateEnter.Subscribe(handler); }
    void RemoveStateEnter(const SafeAction<>::Handler& handler) { stateEnter.Unsubscribe(handler); }
    void AddStateExit(const SafeAction<>::Handler& handler) { stateExit.Subscribe(handler); }
    void RemoveStateExit(const SafeAction<>::Handler& handler) { stateExit.Unsubscribe(handler); }
    void AddStateMachineEnter(const SafeAction<>::Handler& handler) { stateMachineEnter.Subscribe(handler); }
    void RemoveStateMachineEnter(const SafeAction<>::Handler& handler) { stateMachineEnter.Unsubscribe(handler); }
    void AddStateMachineExit(const SafeAction<>::Handler& handler) { stateMachineExit.Subscribe(handler); }
    void RemoveStateMachineExit(const SafeAction<>::Handler& handler) { stateMachineExit.Unsubscribe(handler); }

    // Appends a subscriber (the list is made on the first one). Nothing checks for duplicates: the same pair
    // subscribed twice fires twice. There is no way to remove one subscriber; UnsubScribeAll drops them all.
    void SubscribeNormalizedTime(float normalizedTime, Callback callback);
    // Empties the four events and drops the subscriber list.
    void UnsubScribeAll();

    // The events themselves, for the subscription helpers.
    SafeAction<>& StateEnterEvent() { return stateEnter; }
    SafeAction<>& StateExitEvent() { return stateExit; }
    SafeAction<>& StateMachineEnterEvent() { return stateMachineEnter; }
    SafeAction<>& StateMachineExitEvent() { return stateMachineExit; }
    // Null until the first normalised-time subscription.
    const std::vector<NormalizedTimeSubscriber>* NormalizedTimeSubscribers() const {
        return normalizedTimeSubscribers.get();
    }
    float PreviousTime() const { return previousTime; }

    void OnStateEnter(engine::Animator* animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnStateUpdate(engine::Animator* animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnStateExit(engine::Animator* animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnStateMachineEnter(engine::Animator* animator, int stateMachinePathHash) override;
    void OnStateMachineExit(engine::Animator* animator, int stateMachinePathHash) override;
    void OnDisable() override;

    static void RegisterType(engine::TypeRegistry& registry);

private:
    SafeAction<> stateEnter;
    SafeAction<> stateExit;
    SafeAction<> stateMachineEnter;
    SafeAction<> stateMachineExit;
    std::unique_ptr<std::vector<NormalizedTimeSubscriber>> normalizedTimeSubscribers;
    float previousTime = 0.0f;
};

}  // namespace CorvaneCore::Utility
