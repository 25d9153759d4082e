#pragma once

#include "engine/core/Object.h"
#include "engine/math/Rect.h"
#include "engine/rendering/textures/Texture2D.h"
#include "engine/ui/canvas/Graphic.h"

namespace engine {

class TypeRegistry;

// A texture (a downloaded picture, a video frame) stretched over the rectangle; `uvRect` picks its part.
class RawImage : public Graphic {
public:
    Texture2D* GetTexture() const { return texture_.Get(); }
    void SetTexture(Texture2D* texture);
    Ref<Texture2D> TextureRef() const { return texture_; }
    void SetTextureRef(const Ref<Texture2D>& texture) { SetTexture(texture.Get()); }
    engine::Rect UvRect() const { return uvRect_; }
    void SetUvRect(const engine::Rect& uv);

    Texture2D* MainTexture() const override { return texture_.Get(); }

protected:
    void OnPopulateMesh(UiGeometry& geometry) override;

private:
    Ref<Texture2D> texture_;
    engine::Rect uvRect_{0.0f, 0.0f, 1.0f, 1.0f};

public:
    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
