/*
 * Puts the current language's material on a renderer at Start and again after each language
 * change, until OnDestroy ends the subscription.
 */
#include "game/flow/localisation/LocalizeRendererMaterial.h"

#include "engine/registry/TypeBuilder.h"

void LocalizeRendererMaterial::Start() {
    LocalizationManager::OnLanguageChanged.Subscribe(
        engine::Delegate<int>::Callable([this](int) { Apply(); }, this, this));
    Apply();
}

void LocalizeRendererMaterial::OnDestroy() {
    // Matches the key given in Start. Without this the event would keep a callback that points to
    // a destroyed component.
    LocalizationManager::OnLanguageChanged.Unsubscribe(engine::Delegate<int>::AnyWithKey(this));
}

void LocalizeRendererMaterial::Apply() {
    if (engine::Renderer* renderer = targetRenderer.Get()) renderer->SetSharedMaterial(material.Value());
}

void LocalizeRendererMaterial::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<LocalizeRendererMaterial, Behaviour>("LocalizeRendererMaterial")
        .Field("targetRenderer", &LocalizeRendererMaterial::targetRenderer)
        .Field("material", &LocalizeRendererMaterial::material);
}
