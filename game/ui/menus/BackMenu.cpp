/*
 * Fades the button's picture towards a target alpha and runs a stored way back on a click. FadeIn
 * and FadeOutEvent only set the target; Update does the moving and switches the object off once it
 * has faded out.
 */
#include "game/ui/menus/BackMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/ui/events/EventSystem.h"
#include "game/flow/director/GlobalVariables.h"

void BackMenu::Awake() {
    cachedImage = GetGameObject()->GetComponentInChildren<engine::Image>(true);
    // Alpha per second: a fadeTime of 2 gives 0.5. Zero or less must not be divided by and gets a
    // speed that ends the fade almost at once.
    fadeSpeed = fadeTime > 0.0f ? 1.0f / fadeTime : 1.0e6f;
    currentAlpha = cachedImage ? cachedImage->Color().a : 0.0f;
}

void BackMenu::Update() {
    if (!isFading) return;
    currentAlpha = engine::Mathf::MoveTowards(currentAlpha, targetAlpha, fadeSpeed * engine::Time::DeltaTime());
    if (cachedImage) {
        engine::Color c = cachedImage->Color();
        c.a = currentAlpha;
        cachedImage->SetColor(c);
    }
    // MoveTowards lands exactly on the target, so this exact comparison does end the fade.
    isFading = currentAlpha != targetAlpha;
    if (!isFading && targetAlpha == 0.0f) {
        if (auto* events = engine::EventSystem::Current()) events->SetSelectedGameObject(nullptr);
        GetGameObject()->SetActive(false);
    }
}

void BackMenu::FadeIn() {
    if (!GlobalVariables::isAndroidTV) GetGameObject()->SetActive(true);
    targetAlpha = 1.0f;
    isFading = true;
}

void BackMenu::FadeOutEvent() {
    targetAlpha = 0.0f;
    isFading = true;
}

void BackMenu::BackActionEvent() {
    if (!backAction) return;
    // Runs a copy, so that the function stays alive even if it replaces backAction while running.
    Action action = backAction;
    if (action()) backAction = nullptr;
}

void BackMenu::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<BackMenu, Behaviour>("BackMenu")
        .Field("fadeTime", &BackMenu::fadeTime)
        .Method("FadeIn", &BackMenu::FadeIn)
        .Method("FadeOutEvent", &BackMenu::FadeOutEvent)
        .Method("BackActionEvent", &BackMenu::BackActionEvent);
}
