/*
 * Picks one sprite from a list by comparing width over height with that of the rectangle, and sets
 * it on the image once, in Start. Later changes of the rectangle do not repeat the choice.
 */
#include "game/ui/layout/AspectImageSelector.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/registry/TypeBuilder.h"

engine::Sprite* AspectImageSelector::Choose(float aspect) const {
    engine::Sprite* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    bool fittingSeen = false;
    for (const auto& ref : sprites) {
        engine::Sprite* sprite = ref.Get();
        if (!sprite) continue;
        const engine::Rect r = sprite->PixelRect();
        if (r.height <= 0.0f) continue;
        const float spriteAspect = r.width / r.height;
        const bool fits = spriteAspect <= aspect + FIT_TOLERANCE;
        // For a rectangle of 1.5 and sprites of 1.6 then 1.3, the first is taken at distance 0.1
        // and stays, as 1.3 fits but is 0.2 away. In the reverse order 1.3 is taken and 1.6 is
        // passed over.
        if (fits || !fittingSeen) {
            const float distance = std::fabs(spriteAspect - aspect);
            // Strictly less, so of two equally near sprites the earlier one stays.
            if (distance < bestDistance) {
                bestDistance = distance;
                best = sprite;
            }
        }
        if (fits) fittingSeen = true;
    }
    return best;
}

void AspectImageSelector::Start() {
    if (!image || !transform) {
        engine::Logger::Warning("AspectImageSelector on '" + GetGameObject()->name +
                                "' needs its image and its rect transform.");
        return;
    }
    const engine::Rect r = transform->GetRect();
    // A rectangle without height has no shape to fit.
    if (r.height <= 0.0f) return;
    image->SetSprite(Choose(r.width / r.height));
}

void AspectImageSelector::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<AspectImageSelector, Behaviour>("AspectImageSelector")
        .Field("image", &AspectImageSelector::image)
        .Field("transform", &AspectImageSelector::transform)
        .Field("sprites", &AspectImageSelector::sprites);
}
