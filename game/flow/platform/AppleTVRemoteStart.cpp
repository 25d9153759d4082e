/*
 * Times a start prompt from the moment the level loaded: one delay before its text fades in,
 * another before Interact opens the menu. Awake switches the object off on devices that are not
 * television sets.
 */
#include "game/flow/platform/AppleTVRemoteStart.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/registry/TypeRegistry.h"
#include "game/flow/director/GlobalVariables.h"
#include "game/flow/director/SceneManager.h"
#include "game/ui/input/ControllerHandler.h"

int AppleTVRemoteStart::FADE_IN() {
    // The hash is computed on the first call and kept.
    static const int hash = engine::Animator::StringToHash(FADE_IN_NAME);
    return hash;
}

void AppleTVRemoteStart::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<AppleTVRemoteStart, engine::Behaviour>("AppleTVRemoteStart")
        .Field("textFadeAnimatior", &AppleTVRemoteStart::textFadeAnimatior)
        .Field("timeBeforeTextFadeIn", &AppleTVRemoteStart::timeBeforeTextFadeIn)
        .Field("timeBeforeAllowingSkip", &AppleTVRemoteStart::timeBeforeAllowingSkip);
}

void AppleTVRemoteStart::Awake() {
    if (!GlobalVariables::isAndroidTV && !GlobalVariables::IsAppleTV()) GetGameObject()->SetActive(false);
}

void AppleTVRemoteStart::Update() {
    const float since = engine::Time::TimeSinceLevelLoad();
    if (!textShown && since > timeBeforeTextFadeIn) {
        if (engine::Animator* animator = textFadeAnimatior.Get()) animator->CrossFade(FADE_IN(), 0.0f);
        // Set even when there is no animator, so the fade is tried once and not in every frame.
        textShown = true;
    }
    // Independent of the fade: with delays of 3 for the text and 1 for the skip, Interact already
    // works before the text shows.
    if (since > timeBeforeAllowingSkip) {
        ControllerHandler::Instance();
        if (ControllerHandler::Interact) SceneManager::Instance()->LoadMenu();
    }
}
