/*
 * Puts the current sprite value on an image at Start and again after each language change.
 */
#include "game/flow/LocalizeUiImage.h"

void LocalizeUiImage::Start() {
    LocalizationManager::OnLanguageChanged.Subscribe(
        engine::Delegate<int>::Callable([this](int) { Apply(); }, this, this));
    Apply();
}

void LocalizeUiImage::OnDestroy() {
    // Removes the handler by the key given at Subscribe, since it captures this object.
    LocalizationManager::OnLanguageChanged.Unsubscribe(engine::Delegate<int>::AnyWithKey(this));
}

void LocalizeUiImage::Apply() {
    if (engine::Image* image = TargetImage.Get()) image->SetSprite(Sprite.Value());
}
