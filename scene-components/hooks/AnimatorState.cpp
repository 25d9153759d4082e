#include "scene-components/hooks/AnimatorState.h"

#include "engine/animation/Animator.h"
#include "engine/registry/TypeRegistry.h"

namespace CorvaneCore::Utility {

void AnimatorState::SubscribeNormalizedTime(float normalizedTime, Callback callback) {
    if (!normalizedTimeSubscribers)
        normalizedTimeSubscribers = std::make_unique<std::vector<NormalizedTimeSubscriber>>();
    normalizedTimeSubscribers->emplace_back(normalizedTime, std::move(callback));
}

void AnimatorState::UnsubScribeAll() {
    stateEnter.Clear();
    stateExit.Clear();
    stateMachineEnter.Clear();
    stateMachineExit.Clear();
    normalizedTimeSubscribers.reset();
}

void AnimatorState::OnStateEnter(engine::Animator*, const engine::AnimatorStateInfo&, int) {
    stateEnter.Invoke();
    previousTime = 0.0f;
}

void AnimatorState::OnStateMachineEnter(engine::Animator*, int) {
    stateMachineEnter.Invoke();
    previousTime = 0.0f;
}

void AnimatorState::OnStateExit(engine::Animator*, const engine::AnimatorStateInfo&, int) { stateExit.Invoke(); }

void AnimatorState::OnStateMachineExit(engine::Animator*, int) { stateMachineExit.Invoke(); }

void AnimatorState::OnStateUpdate(engine::Animator*, const engine::AnimatorStateInfo& stateInfo, int) {
    if (!normalizedTimeSubscribers || normalizedTimeSubscribers->empty()) return;
    const float current = stateInfo.normalizedTime;
    // The list is looked at again before each step: a callback may append (visited in this same pass) or, by
    // disabling the behaviour, drop the whole list, which ends the walk. A subscriber that fires is copied out
    // before it is called, since an append can move the list's storage under it.
    for (size_t i = 0; normalizedTimeSubscribers && i < normalizedTimeSubscribers->size(); ++i) {
        const NormalizedTimeSubscriber& candidate = (*normalizedTimeSubscribers)[i];
        if (!candidate.ShouldInvoke(previousTime, current)) continue;
        const NormalizedTimeSubscriber subscriber = candidate;
        subscriber.Invoke(state);
    }
    previousTime = current;
}

void AnimatorState::OnDisable() { UnsubScribeAll(); }

void AnimatorState::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<AnimatorState, engine::StateMachineBehaviour>("AnimatorState")
        .Field("state", &AnimatorState::state);
}

}  // namespace CorvaneCore::Utility
