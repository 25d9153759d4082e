#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class TypeRegistry;
}

// The start prompt of television sets, held with the remote: once the scene has been up for
// timeBeforeTextFadeIn seconds its text fades in (the animator's state "FadeIn"), and from
// timeBeforeAllowingSkip on the input hub's Interact opens the main menu. The prompt is for a remote, so on other
// devices the component switches its object off at creation.
class AppleTVRemoteStart : public engine::Behaviour {
public:
    static constexpr const char* FADE_IN_NAME = "FadeIn";
    static int FADE_IN();

    static void RegisterType(engine::TypeRegistry& registry);

    engine::Ref<engine::Animator> textFadeAnimatior;
    float timeBeforeTextFadeIn = 0.0f;
    float timeBeforeAllowingSkip = 0.0f;
    bool textShown = false;

    void Awake() override;
    void Update() override;
};
