/*
 * Ties an animator state to the inherited response list. Start makes a single subscription, either
 * to a state event or to a point in normalized time, and both routes end in Respond. The fields
 * have to be set before Start, which is where they are read.
 */
#include "scene-components/bindings/AnimatorStateResponse.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/registry/TypeRegistry.h"

namespace CorvaneCore::Utility {

// Only one of the two settings counts: normalizedTime when atNormalizedTime is set, otherwise
// stateEvent.
void AnimatorStateResponse::Start() {
    bool bound = false;
    if (engine::Animator* a = animator.Get()) {
        if (atNormalizedTime) {
            bound = AnimatorStateExtensions::AddStateNormalizedTimeListener(
                a, state, normalizedTime, AnimatorState::Callback(this, &AnimatorStateResponse::RespondAt));
        } else {
            bound = AnimatorStateExtensions::AddStateListener(
                a, state, SafeAction<>::Handler(this, &EventResponse::Respond), stateEvent);
        }
    }
    // Also reached when no animator is assigned.
    if (!bound)
        engine::Logger::Warning((GetGameObject() ? GetGameObject()->name : std::string()) +
                                ": no animator state named '" + state + "' to respond to");
}

// Exists to fit the callback's signature; the sender and time are dropped because the response
// list takes no arguments.
void AnimatorStateResponse::RespondAt(const std::string&, float) { Respond(); }

void AnimatorStateResponse::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<AnimatorStateResponse, EventResponse>("AnimatorStateResponse")
        .Field("animator", &AnimatorStateResponse::animator)
        .Field("state", &AnimatorStateResponse::state)
        .Field("stateEvent", &AnimatorStateResponse::stateEvent)
        .Field("atNormalizedTime", &AnimatorStateResponse::atNormalizedTime)
        .Field("normalizedTime", &AnimatorStateResponse::normalizedTime);
}

}  // namespace CorvaneCore::Utility
