#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/rendering/frame/RenderDevice.h"
#include "engine/rendering/frame/Renderer.h"

namespace engine {

class ParticleSystem;
class TypeRegistry;

// Draws the particles of the ParticleSystem on its object as quads facing the camera, all of them in one draw,
// with its first material (a plain blended white one when it has none): each quad is the particle's size, turned
// by its rotation, tinted by its colour, showing its texture-sheet frame.
class ParticleSystemRenderer : public Renderer {
public:
    ParticleSystemRenderer();
    ~ParticleSystemRenderer() override;

    ParticleSystem* System() const;

    void PrepareForCamera(const Vector3& eye) override;
    const Mesh* DrawMesh() override;
    Matrix4x4 DrawMatrix() const override;
    Bounds DrawBounds(const Mesh& drawn) override;
    const BillboardQuad* DrawQuads(int& count) override;
    size_t DrawMaterialCount() const override { return 1; }
    const Material* DrawMaterial(size_t index) const override;

    static void RegisterType(TypeRegistry& registry);

private:
    void BuildQuads();
    mutable Ref<ParticleSystem> system_;
    std::vector<BillboardQuad> quads_;
    uint64_t builtVersion_ = 0;
    int builtFrame_ = -1;
    mutable std::unique_ptr<Material> default_;
};

}  // namespace engine
