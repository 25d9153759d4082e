/*
 * Paints one sprite onto the Image of its own object. Both setters store their value and go
 * through UpdateState, which picks the list by the flag and the entry by the index, then hands the
 * sprite to SetSprite.
 */
#include "game/ui/hud/ToggleImage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/registry/TypeBuilder.h"

void ToggleImage::SetOn(bool value) {
    on = value;
    UpdateState();
}

void ToggleImage::SetState(int value) {
    if (value == state) return;
    state = value;
    UpdateState();
}

void ToggleImage::UpdateState() {
    // A negative state chooses no sprite, so the image keeps what it shows.
    if (state < 0) return;
    const std::vector<engine::Ref<engine::Sprite>>& list = on ? onSprites : offSprites;
    if (list.empty()) {
        engine::Logger::Warning(on ? "On Sprites Missing" : "Off Sprites Missing");
        return;
    }
    // An index past the end also changes nothing: with two sprites, state 2 leaves the image
    // alone.
    if (state < static_cast<int>(list.size())) SetSprite(list[static_cast<size_t>(state)].Get());
}

void ToggleImage::SetSprite(engine::Sprite* sprite) {
    // The lookup runs once, at the first sprite set, and its result is kept even when no Image was
    // found.
    if (!awoken) {
        awoken = true;
        cachedImage = GetGameObject()->GetComponent<engine::Image>();
    }
    if (!cachedImage) {
        engine::Logger::Warning("Image Missing from " + GetGameObject()->name);
        return;
    }
    cachedImage->SetSprite(sprite);
}

void ToggleImage::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<ToggleImage, Behaviour>("ToggleImage")
        .Field("state", &ToggleImage::state)
        .Field("on", &ToggleImage::on)
        .Field("onSprites", &ToggleImage::onSprites)
        .Field("offSprites", &ToggleImage::offSprites)
        .Method("UpdateState", &ToggleImage::UpdateState)
        .Method("SetOn", &ToggleImage::SetOn);
}
