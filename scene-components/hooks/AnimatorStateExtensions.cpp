/*
 * Attaches handlers to the AnimatorState behaviours an animator carries, picking them by comparing
 * each behaviour's state with the requested text. The four event-specific entry points only choose
 * a StateEvent and hand over to AddStateListener, which walks the behaviours and lets
 * AddStateEventListener turn that value into one of the behaviour's event objects. Normalised-time
 * callbacks take a walk of their own, because they are registered with a time and not on an event
 * object. Nothing is kept here between calls.
 */
#include "scene-components/hooks/AnimatorStateExtensions.h"

#include "engine/animation/Animator.h"

namespace CorvaneCore::Utility {

bool AnimatorStateExtensions::AddStateEnterListener(engine::Animator* animator, std::string_view state,
                                                    const SafeAction<>::Handler& handler) {
    return AddStateListener(animator, state, handler, StateEvent::Enter);
}

bool AnimatorStateExtensions::AddStateExitListener(engine::Animator* animator, std::string_view state,
                                                   const SafeAction<>::Handler& handler) {
    return AddStateListener(animator, state, handler, StateEvent::Exit);
}

bool AnimatorStateExtensions::AddStateMachineEnterListener(engine::Animator* animator, std::string_view state,
                                                           const SafeAction<>::Handler& handler) {
    return AddStateListener(animator, state, handler, StateEvent::MachineEnter);
}

bool AnimatorStateExtensions::AddStateMachineExitListener(engine::Animator* animator, std::string_view state,
                                                          const SafeAction<>::Handler& handler) {
    return AddStateListener(animator, state, handler, StateEvent::MachineExit);
}

bool AnimatorStateExtensions::AddStateListener(engine::Animator* animator, std::string_view state,
                                               const SafeAction<>::Handler& handler, StateEvent stateEvent) {
    if (!animator) return false;
    // Gathers the result over the whole walk instead of stopping at the first match: when two
    // behaviours are both named "Run", both get the handler and the answer is a single true.
    bool added = false;
    for (AnimatorState* behaviour : animator->GetBehaviours<AnimatorState>())
        if (behaviour->state == state && AddStateEventListener(behaviour, handler, stateEvent)) added = true;
    return added;
}

bool AnimatorStateExtensions::AddStateEventListener(AnimatorState* animatorState, const SafeAction<>::Handler& handler,
                                                    StateEvent stateEvent) {
    if (!animatorState) return false;
    // Each named case below assigns this and the default returns, so it is not null once the
    // switch is left.
    SafeAction<>* event = nullptr;
    switch (stateEvent) {
        case StateEvent::Enter: event = &animatorState->StateEnterEvent(); break;
        case StateEvent::Exit: event = &animatorState->StateExitEvent(); break;
        case StateEvent::MachineEnter: event = &animatorState->StateMachineEnterEvent(); break;
        case StateEvent::MachineExit: event = &animatorState->StateMachineExitEvent(); break;
        // A number cast to StateEvent outside 0 to 3 ends here, before a subscription list is
        // touched.
        default: return false;
    }
    // The order matters: the other way round, the removal could take out the subscription just
    // made.
    event->Unsubscribe(handler);
    event->Subscribe(handler);
    return true;
}

bool AnimatorStateExtensions::AddStateNormalizedTimeListener(engine::Animator* animator, std::string_view state,
                                                             float normalizedTime,
                                                             const AnimatorState::Callback& handler) {
    if (!animator) return false;
    bool found = false;
    for (AnimatorState* behaviour : animator->GetBehaviours<AnimatorState>())
        if (behaviour->state == state) {
            behaviour->SubscribeNormalizedTime(normalizedTime, handler);
            found = true;
        }
    return found;
}

}  // namespace CorvaneCore::Utility
