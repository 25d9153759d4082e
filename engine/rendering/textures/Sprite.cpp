/*
 * Describes a rectangle of a texture as a flat world-space box: PixelRect settles which pixels are
 * meant, and GetBounds scales them by pixelsPerUnit and shifts them by the pivot.
 */
#include "engine/rendering/textures/Sprite.h"

#include <memory>

#include "engine/core/Runtime.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/rendering/textures/Texture2D.h"

namespace engine {

Sprite* Sprite::Create(Texture2D* tex, const Rect& r, const Vector2& p, float ppu) {
    auto sprite = std::make_unique<Sprite>();
    sprite->texture = tex;
    sprite->rect = r;
    sprite->pivot = p;
    sprite->pixelsPerUnit = ppu > 0.0f ? ppu : 100.0f;
    Sprite* raw = sprite.get();
    Runtime::Get().Own(std::move(sprite));
    return raw;
}

Rect Sprite::PixelRect() const {
    // Both sides must be positive; a rectangle with only one falls back to the whole texture, and
    // without a texture to zero size.
    if (rect.width > 0.0f && rect.height > 0.0f) return rect;
    const Texture2D* t = texture.Get();
    return {0.0f, 0.0f, t ? static_cast<float>(t->width) : 0.0f, t ? static_cast<float>(t->height) : 0.0f};
}

Bounds Sprite::GetBounds() const {
    const Rect r = PixelRect();
    // Checked again although Create did so, because the field is public and registered.
    const float ppu = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
    const Vector3 size{r.width / ppu, r.height / ppu, 0.0f};
    // A 200 x 100 rectangle at 100 pixels per unit is 2 x 1 units; pivot (0, 0) puts its centre at
    // (1, 0.5), pivot (0.5, 0.5) at the origin.
    const Vector3 centre{(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y, 0.0f};
    return Bounds(centre, size);
}

void Sprite::RegisterType(TypeRegistry& registry) {
    registry.Register<Sprite, Object>("Sprite")
        .Field("texture", &Sprite::texture)
        .Field("rect", &Sprite::rect)
        .Field("pivot", &Sprite::pivot)
        .Field("pixelsPerUnit", &Sprite::pixelsPerUnit)
        .Field("border", &Sprite::border);
}

}  // namespace engine
