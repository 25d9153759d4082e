/*
 * Builds one quad per glyph from the default font's layout and draws them with a single text
 * material. PrepareForCamera and DrawMesh both call Rebuild, which returns early while the values
 * it remembers still match, so either may come first. The colour lives on the material and not in
 * the mesh, so PrepareForCamera sets it each time and a new tint needs no new geometry.
 */
#include "engine/rendering/meshes/TextMesh.h"

#include "engine/registry/TypeBuilder.h"
#include "engine/rendering/materials/Material.h"
#include "engine/rendering/materials/Shader.h"
#include "engine/rendering/meshes/Mesh.h"
#include "engine/rendering/textures/Font.h"
#include "engine/rendering/textures/Texture2D.h"

namespace engine {

TextMesh::TextMesh() : mesh_(std::make_unique<Mesh>()), material_(std::make_unique<Material>(Shader::Find("Text"))) {
    mesh_->name = "Text";
}
TextMesh::~TextMesh() = default;

void TextMesh::Rebuild() {
    const int size = fontSize > 0 ? fontSize : Font::DEFAULT_SIZE;
    const float scale = characterSize / 10.0f;
    // Packs both settings into one number, distinct as long as alignment stays below 16: anchor 4
    // with alignment 2 gives 66.
    const int key = static_cast<int>(anchor) * 16 + static_cast<int>(alignment);
    // Non-empty text whose mesh has no vertices is laid out again even when nothing changed; text
    // made only of spaces therefore goes through the layout on every call.
    if (builtText_ == text && builtSize_ == size && builtScale_ == scale && builtAnchor_ == key &&
        !(mesh_->Vertices().empty() && !text.empty()))
        return;
    builtText_ = text;
    builtSize_ = size;
    builtScale_ = scale;
    builtAnchor_ = key;
    Font& font = Font::Default();
    auto lines = font.Layout(text, size, 0.0f);
    const float lineHeight = font.LineHeight(size) * lineSpacing;
    float width = 0.0f;
    for (const auto& l : lines) width = std::max(width, l.width);
    const float height = lines.size() * lineHeight;
    // The block's top-left corner relative to the anchor point, in pixels (y down).
    const int column = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;
    // A block 200 wide and 40 high with anchor value 4 has column 1 and row 1, so it starts at
    // -100, -20 and is centred on the object.
    const float left = -width * 0.5f * column, top = -height * 0.5f * row;
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<uint32_t> triangles;
    // One material samples one glyph page, the first glyph's: glyphs that went onto a later page (a font's page
    // full) are left out rather than drawn from the wrong picture.
    Texture2D* page = nullptr;
    for (size_t i = 0; i < lines.size(); ++i) {
        const int align = static_cast<int>(alignment) % 3;
        // Shifts the line by none, half or all of its spare width: 60 in a block of 100 moves by
        // 0, 20 or 40.
        const float x0 = left + (width - lines[i].width) * 0.5f * align;
        const float y0 = top + i * (lineHeight - font.LineHeight(size));
        for (const Font::Quad& q : lines[i].quads) {
            if (!page) page = q.texture;
            if (q.texture != page) continue;
            const float x = x0 + q.position.x, y = y0 + q.position.y;
            const uint32_t first = static_cast<uint32_t>(vertices.size());
            // World y runs up where the layout's runs down.
            vertices.push_back({x * scale, -(y + q.position.height) * scale, 0});
            vertices.push_back({(x + q.position.width) * scale, -(y + q.position.height) * scale, 0});
            vertices.push_back({(x + q.position.width) * scale, -y * scale, 0});
            vertices.push_back({x * scale, -y * scale, 0});
            uv.push_back({q.uv.x, q.uv.y});
            uv.push_back({q.uv.x + q.uv.width, q.uv.y});
            uv.push_back({q.uv.x + q.uv.width, q.uv.y + q.uv.height});
            uv.push_back({q.uv.x, q.uv.y + q.uv.height});
            // The corners run bottom-left, bottom-right, top-right, top-left, and are wound one
            // way only, unlike the sprite's quad.
            triangles.insert(triangles.end(), {first, first + 3, first + 2, first, first + 2, first + 1});
        }
    }
    mesh_->Clear();
    // The normals take their count from the vertices, so they must be set before those are moved
    // away.
    mesh_->SetNormals(std::vector<Vector3>(vertices.size(), Vector3::Back()));
    mesh_->SetVertices(std::move(vertices));
    mesh_->SetUV(std::move(uv));
    mesh_->SetTriangles(std::move(triangles));
    material_->SetMainTexture(page);
}

void TextMesh::PrepareForCamera(const Vector3&) {
    Rebuild();
    material_->SetColor(color);
}

const Mesh* TextMesh::DrawMesh() {
    Rebuild();
    return text.empty() ? nullptr : mesh_.get();
}

void TextMesh::RegisterType(TypeRegistry& registry) {
    registry.Register<TextMesh, Renderer>("TextMesh")
        .Field("text", &TextMesh::text)
        .Field("fontSize", &TextMesh::fontSize)
        .Field("characterSize", &TextMesh::characterSize)
        .Field("lineSpacing", &TextMesh::lineSpacing)
        .Field("anchor", &TextMesh::anchor)
        .Field("alignment", &TextMesh::alignment)
        .Field("color", &TextMesh::color);
}

}  // namespace engine
