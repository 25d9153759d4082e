/*
 * Draws one quad with a texture over the rectangle. The setters mark only the vertices, and
 * OnPopulateMesh reads the texture and uvRect_ when the geometry is next asked for.
 */
#include "engine/ui/canvas/RawImage.h"

#include "engine/registry/TypeBuilder.h"
#include "engine/rendering/textures/Texture2D.h"
#include "engine/ui/canvas/RectTransform.h"

namespace engine {

void RawImage::SetTexture(Texture2D* texture) {
    if (texture_.Get() == texture) return;
    texture_ = texture;
    SetVerticesDirty();
}

// Values are not limited to 0..1; {0, 0, 0.5, 1} shows the left half of the texture.
void RawImage::SetUvRect(const engine::Rect& uv) {
    uvRect_ = uv;
    SetVerticesDirty();
}

void RawImage::OnPopulateMesh(UiGeometry& geometry) {
    const RectTransform* rt = GetRectTransform();
    if (!rt) return;
    const engine::Rect r = rt->GetRect();
    geometry.UseTexture(MainTexture());
    geometry.AddRect(r.Min(), r.Max(), uvRect_.Min(), uvRect_.Max(), color_);
}

void RawImage::RegisterType(TypeRegistry& registry) {
    registry.Register<RawImage, Graphic>("RawImage")
        .Property("texture", &RawImage::TextureRef, &RawImage::SetTextureRef)
        .Property("uvRect", &RawImage::UvRect, &RawImage::SetUvRect);
}

}  // namespace engine
