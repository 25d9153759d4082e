/*
 * Shows the current language's sprite on an image: Start subscribes to language changes and
 * applies once, and OnDestroy unsubscribes.
 */
#include "game/flow/localisation/LocalizeUiImage.h"

#include "engine/registry/TypeBuilder.h"

void LocalizeUiImage::Start() {
    LocalizationManager::OnLanguageChanged.Subscribe(
        engine::Delegate<int>::Callable([this](int) { Apply(); }, this, this));
    // The event is raised on a change only, so the first sprite has to be set here.
    Apply();
}

void LocalizeUiImage::OnDestroy() {
    LocalizationManager::OnLanguageChanged.Unsubscribe(engine::Delegate<int>::AnyWithKey(this));
}

void LocalizeUiImage::Apply() {
    if (engine::Image* image = TargetImage.Get()) image->SetSprite(Sprite.Value());
}

void LocalizeUiImage::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<LocalizeUiImage, Behaviour>("LocalizeUiImage")
        .Field("TargetImage", &LocalizeUiImage::TargetImage)
        .Field("Sprite", &LocalizeUiImage::Sprite);
}
