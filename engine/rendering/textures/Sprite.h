#pragma once

#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace engine {

class TypeRegistry;
class Texture2D;

// A part of a texture shown flat in the world: `rect` in the texture's pixels (bottom-left origin), `pivot`
// 0..1 across it (the point at the object's position), `pixelsPerUnit` texture pixels per world unit.
class Sprite : public Object {
public:
    Ref<Texture2D> texture;
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
    // Pixels kept unstretched at each edge when the sprite is drawn sliced: left, bottom, right, top.
    Vector4 border;

    // A sprite owned by the runtime; a zero-size rect takes the whole texture.
    static Sprite* Create(Texture2D* texture, const Rect& rect, const Vector2& pivot, float pixelsPerUnit = 100.0f);
    // The rectangle, or the whole texture when the rectangle has no size.
    Rect PixelRect() const;
    // Its box in world units around the pivot (flat in z).
    Bounds GetBounds() const;
    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
