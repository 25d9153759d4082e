#pragma once

#include <string>

#include "engine/core/Object.h"
#include "scene-components/bindings/EventResponse.h"
#include "scene-components/hooks/AnimatorStateExtensions.h"

namespace engine {
class Animator;
class TypeRegistry;
}  // namespace engine

namespace CorvaneCore::Utility {

// Responds to the animator's AnimatorState behaviours named `state`: at `stateEvent`, or, with
// `atNormalizedTime`, each time the state's normalised time crosses `normalizedTime`. It subscribes at its first
// frame (a warning when no behaviour carries the name); the behaviours drop every subscription when their
// animator is disabled.
class AnimatorStateResponse : public EventResponse {
public:
    engine::Ref<engine::Animator> animator;
    std::string state;
    AnimatorStateExtensions::StateEvent stateEvent = AnimatorStateExtensions::StateEvent::Enter;
    bool atNormalizedTime = false;
    float normalizedTime = 0.5f;

    void Start() override;

    static void RegisterType(engine::TypeRegistry& registry);

private:
    void RespondAt(const std::string& sender, float time);
};

}  // namespace CorvaneCore::Utility
