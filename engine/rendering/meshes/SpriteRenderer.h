#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/rendering/frame/Renderer.h"

namespace engine {

class TypeRegistry;
class Sprite;

// Draws a sprite flat in the object's x-y plane, facing -z, tinted by `color` and blended over what is behind.
// Its first material (a transparent one when none is given) lends its shader and values; the sprite's texture
// and the colour go on the renderer's own copy of it.
class SpriteRenderer : public Renderer {
public:
    SpriteRenderer();
    ~SpriteRenderer() override;

    Ref<Sprite> sprite;
    engine::Color color = engine::Color::White();
    bool flipX = false;
    bool flipY = false;

    void PrepareForCamera(const Vector3& eye) override;
    const Mesh* DrawMesh() override;
    size_t DrawMaterialCount() const override { return 1; }
    const Material* DrawMaterial(size_t index) const override;

private:
    void Rebuild();
    std::unique_ptr<Mesh> mesh_;
    std::unique_ptr<Material> material_;

public:
    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
