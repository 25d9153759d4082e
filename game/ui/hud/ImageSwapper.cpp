/*
 * Puts a sprite chosen by index on the object's image component, which is looked up on the first
 * SetImage call.
 */
#include "game/ui/hud/ImageSwapper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/registry/TypeBuilder.h"

void ImageSwapper::SetImage(int index) {
    // The lookup is tried only once, so a missing image is logged a single time and later calls
    // leave without drawing.
    if (!awoken) {
        awoken = true;
        cachedImage = GetGameObject()->GetComponent<engine::Image>();
        if (!cachedImage) engine::Logger::Warning("Missing Image");
    }
    if (sprites.empty()) {
        engine::Logger::Warning("Missing sprites");
        return;
    }
    if (index < 0 || index >= static_cast<int>(sprites.size()) || !cachedImage) return;
    cachedImage->SetSprite(sprites[static_cast<size_t>(index)].Get());
}

void ImageSwapper::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<ImageSwapper, Behaviour>("ImageSwapper").Field("sprites", &ImageSwapper::sprites);
}
