/*
 * Turns a sprite into a four-vertex quad and a material of its own. PrepareForCamera refreshes
 * both on each call, so a changed sprite, flip, tint or base material shows without any change
 * tracking. DrawMesh builds the quad itself only while it is still empty, and DrawMaterial returns
 * what PrepareForCamera last set up, null before its first call.
 */
#include "engine/rendering/meshes/SpriteRenderer.h"

#include "engine/registry/TypeBuilder.h"
#include "engine/rendering/materials/Material.h"
#include "engine/rendering/materials/Shader.h"
#include "engine/rendering/meshes/Mesh.h"
#include "engine/rendering/textures/Sprite.h"
#include "engine/rendering/textures/Texture2D.h"

namespace engine {

SpriteRenderer::SpriteRenderer() : mesh_(std::make_unique<Mesh>()) { mesh_->name = "Sprite"; }
SpriteRenderer::~SpriteRenderer() = default;

void SpriteRenderer::Rebuild() {
    // Cleared before the early return, so a sprite taken away leaves no old quad behind.
    mesh_->Clear();
    const Sprite* s = sprite.Get();
    if (!s || !s->texture) return;
    const Rect r = s->PixelRect();
    const Bounds b = s->GetBounds();
    const Texture2D* t = s->texture.Get();
    // A texture without a size counts as one texel, which keeps the divisions finite.
    const float tw = t->width > 0 ? static_cast<float>(t->width) : 1.0f,
                th = t->height > 0 ? static_cast<float>(t->height) : 1.0f;
    float u0 = r.x / tw, u1 = (r.x + r.width) / tw, v0 = r.y / th, v1 = (r.y + r.height) / th;
    // Only the texture coordinates swap and the corners stay put: u 0.25 to 0.5 becomes 0.5 to
    // 0.25.
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    const Vector3 lo = b.Min(), hi = b.Max();
    mesh_->SetVertices({{lo.x, lo.y, 0}, {hi.x, lo.y, 0}, {hi.x, hi.y, 0}, {lo.x, hi.y, 0}});
    mesh_->SetNormals(std::vector<Vector3>(4, Vector3::Back()));
    mesh_->SetUV({{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}});
    // Both windings, so a sprite turned away still shows.
    mesh_->SetTriangles({0, 3, 2, 0, 2, 1, 0, 2, 3, 0, 1, 2});
}

void SpriteRenderer::PrepareForCamera(const Vector3&) {
    Rebuild();
    const Material* base = materials.empty() ? nullptr : materials[0].Get();
    // Remade only when a base material brings another shader; without a base the existing material
    // stays.
    if (!material_ || (base && material_->GetShader() != base->GetShader()))
        material_ = std::make_unique<Material>(base ? base->GetShader() : Shader::Find("Transparent"));
    if (base) material_->CopyPropertiesFromMaterial(*base);
    // Set after the copy, so the base's own texture and colour do not replace these.
    material_->SetMainTexture(sprite ? sprite->texture.Get() : nullptr);
    material_->SetColor((base ? base->GetColor() : Color::White()) * color);
}

const Mesh* SpriteRenderer::DrawMesh() {
    if (mesh_->Vertices().empty()) Rebuild();
    return sprite && sprite->texture ? mesh_.get() : nullptr;
}

const Material* SpriteRenderer::DrawMaterial(size_t) const { return material_.get(); }

void SpriteRenderer::RegisterType(TypeRegistry& registry) {
    registry.Register<SpriteRenderer, Renderer>("SpriteRenderer")
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY);
}

}  // namespace engine
