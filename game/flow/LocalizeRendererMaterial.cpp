/*
 * Puts the current material value on a renderer at Start and again after each language change.
 */
#include "game/flow/LocalizeRendererMaterial.h"

void LocalizeRendererMaterial::Start() {
    LocalizationManager::OnLanguageChanged.Subscribe(
        engine::Delegate<int>::Callable([this](int) { Apply(); }, this, this));
    Apply();
}

void LocalizeRendererMaterial::OnDestroy() {
    // The handler captures this object, so it must leave the static event before the object is
    // gone.
    LocalizationManager::OnLanguageChanged.Unsubscribe(engine::Delegate<int>::AnyWithKey(this));
}

void LocalizeRendererMaterial::Apply() {
    if (engine::Renderer* renderer = targetRenderer.Get()) renderer->SetSharedMaterial(material.Value());
}
