#pragma once

#include "engine/core/Object.h"

namespace engine {

class TypeRegistry;
class Animator;
struct AnimatorStateInfo;

// Code that a controller attaches to a state or to a layer's state machine. Every animator using the controller
// gets its own copy of each behaviour (made with the type registry, so registered fields carry over), which
// lives as long as that animator. A behaviour on a layer's state machine hears the calls of every state of the
// layer and the machine's own enter and exit.
class StateMachineBehaviour : public Object {
public:
    ~StateMachineBehaviour() override = default;

    // The state starts being evaluated (at the start of a transition into it, or at once).
    virtual void OnStateEnter(Animator* animator, const AnimatorStateInfo& stateInfo, int layerIndex) {}
    // Once per animator evaluation while the state is current or the destination of a transition.
    virtual void OnStateUpdate(Animator* animator, const AnimatorStateInfo& stateInfo, int layerIndex) {}
    // The state stops being evaluated (at the end of a transition out of it, or at once).
    virtual void OnStateExit(Animator* animator, const AnimatorStateInfo& stateInfo, int layerIndex) {}
    // The layer's state machine is entered (at the animator's first evaluation, and again after an exit).
    virtual void OnStateMachineEnter(Animator* animator, int stateMachinePathHash) {}
    // A transition leaves the layer's state machine through its exit.
    virtual void OnStateMachineExit(Animator* animator, int stateMachinePathHash) {}
    // The animator was disabled or its object deactivated.
    virtual void OnDisable() {}
    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
