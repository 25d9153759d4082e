#pragma once

#include <string_view>

#include "core/events/SafeAction.h"
#include "engine/registry/EnumNames.h"
#include "scene-components/hooks/AnimatorState.h"

namespace engine {
class Animator;
}

namespace CorvaneCore::Utility {

// Subscriptions to an animator's AnimatorState behaviours by their state name (exact, case-sensitive), without
// holding the behaviours. Each answers whether at least one behaviour took the handler.
class AnimatorStateExtensions {
public:
    enum class StateEvent : int32_t { Enter = 0, Exit = 1, MachineEnter = 2, MachineExit = 3 };
    static constexpr engine::EnumName<StateEvent> STATE_EVENT_NAMES[] = {{StateEvent::Enter, "Enter"},
                                                                         {StateEvent::Exit, "Exit"},
                                                                         {StateEvent::MachineEnter, "MachineEnter"},
                                                                         {StateEvent::MachineExit, "MachineExit"}};

    static bool AddStateEnterListener(engine::Animator* animator, std::string_view state,
                                      const SafeAction<>::Handler& handler);
    static bool AddStateExitListener(engine::Animator* animator, std::string_view state,
                                     const SafeAction<>::Handler& handler);
    static bool AddStateMachineEnterListener(engine::Animator* animator, std::string_view state,
                                             const SafeAction<>::Handler& handler);
    static bool AddStateMachineExitListener(engine::Animator* animator, std::string_view state,
                                            const SafeAction<>::Handler& handler);
    // Every behaviour of the animator named `state` gets the handler for that event; false when none is named so.
    static bool AddStateListener(engine::Animator* animator, std::string_view state,
                                 const SafeAction<>::Handler& handler, StateEvent stateEvent);
    // The handler once, at the end of the event's list (an earlier subscription of it is taken out first); false,
    // changing nothing, for a value that names no event.
    static bool AddStateEventListener(AnimatorState* animatorState, const SafeAction<>::Handler& handler,
                                      StateEvent stateEvent);
    // A normalised-time callback on every behaviour named `state`; false when there is none.
    static bool AddStateNormalizedTimeListener(engine::Animator* animator, std::string_view state, float normalizedTime,
                                               const AnimatorState::Callback& handler);
};

}  // namespace CorvaneCore::Utility
