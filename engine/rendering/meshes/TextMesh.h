#pragma once

#include <memory>
#include <string>

#include "engine/gui/GUIStyle.h"
#include "engine/math/Color.h"
#include "engine/rendering/frame/Renderer.h"

namespace engine {

class TypeRegistry;

// Text standing in the world in the object's x-y plane, facing -z: DejaVu Sans at `fontSize` pixels, one pixel
// being characterSize / 10 world units (a line of size 10 at characterSize 1 is one unit high). `anchor` says
// which point of the text block sits at the object's position; `alignment` lines up the lines inside it.
class TextMesh : public Renderer {
public:
    TextMesh();
    ~TextMesh() override;

    std::string text;
    int fontSize = 0;  // 0: the font's default size
    float characterSize = 1.0f;
    float lineSpacing = 1.0f;
    TextAnchor anchor = TextAnchor::UpperLeft;
    // Left, Center, Right as TextAnchor's column (the row is ignored).
    TextAnchor alignment = TextAnchor::UpperLeft;
    engine::Color color = engine::Color::White();

    void PrepareForCamera(const Vector3& eye) override;
    const Mesh* DrawMesh() override;
    size_t DrawMaterialCount() const override { return 1; }
    const Material* DrawMaterial(size_t /*index*/) const override { return material_.get(); }

private:
    void Rebuild();
    std::unique_ptr<Mesh> mesh_;
    std::unique_ptr<Material> material_;
    std::string builtText_;
    int builtSize_ = -1;
    float builtScale_ = -1.0f;
    int builtAnchor_ = -1;

public:
    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
