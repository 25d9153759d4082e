/*
 * Turns the live particles of the system on the same object into billboard quads in simulation
 * space and hands them to the render system together with one mesh, matrix, box and material.
 * PrepareForCamera brings the quads up to date for a frame, and DrawQuads checks the version again
 * before it gives the array out. The system's version and the frame number stored at the last
 * build decide whether the array is made again.
 */
#include "engine/particles/ParticleSystemRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/rendering/materials/Material.h"
#include "engine/rendering/materials/Shader.h"
#include "engine/rendering/meshes/Mesh.h"

namespace engine {

ParticleSystemRenderer::ParticleSystemRenderer() = default;
ParticleSystemRenderer::~ParticleSystemRenderer() = default;

// The lookup is repeated for as long as no system is held, so one added to the object later is
// still found. Callers must expect null.
ParticleSystem* ParticleSystemRenderer::System() const {
    if (!system_ && GetGameObject()) system_ = GetGameObject()->GetComponent<ParticleSystem>();
    return system_.Get();
}

void ParticleSystemRenderer::PrepareForCamera(const Vector3&) {
    // The quads face each camera in the backend, so one set serves every camera of the frame.
    const ParticleSystem* system = System();
    if (!system) {
        quads_.clear();
        return;
    }
    // The first camera of a frame builds the quads; later cameras find both values equal and reuse
    // them, unless the particles changed in between.
    if (system->Version() != builtVersion_ || Time::FrameCount() != builtFrame_) BuildQuads();
}

// Needs a system: the pointer is used untested here, so both callers check it first.
void ParticleSystemRenderer::BuildQuads() {
    const ParticleSystem& system = *System();
    builtVersion_ = system.Version();
    builtFrame_ = Time::FrameCount();
    const auto& particles = system.Particles();
    quads_.resize(particles.size());
    const ParticleTextureSheetModule& sheet = system.textureSheetAnimation;
    // Tile counts below 1 count as 1, which keeps the divisions and the remainder below from
    // dividing by zero.
    const int columns = std::max(sheet.numTilesX, 1), rows = std::max(sheet.numTilesY, 1);
    const bool framed = sheet.enabled && columns * rows > 1;
    const float w = 1.0f / static_cast<float>(columns), h = 1.0f / static_cast<float>(rows);
    for (size_t i = 0; i < particles.size(); ++i) {
        const Particle& p = particles[i];
        BillboardQuad& q = quads_[i];
        q.position = p.position;
        q.width = p.startSize3D.x;
        q.height = p.startSize3D.y;
        q.rotation = p.rotation3D.z;
        q.color = p.startColor;
        if (framed) {
            // Frames run left to right from the top row; the texture's rows run from the bottom.
            const int frame = system.FrameOf(p);
            const int column = frame % columns, row = frame / columns;
            // The rectangle is the lower left corner followed by the size. With 4 columns and 2
            // rows, frame 5 is column 1, row 1, giving {0.25, 0, 0.25, 0.5}: the second tile of
            // the bottom row.
            q.uv = {static_cast<float>(column) * w, 1.0f - static_cast<float>(row + 1) * h, w, h};
        } else {
            q.uv = {0.0f, 0.0f, 1.0f, 1.0f};
        }
    }
}

const Mesh* ParticleSystemRenderer::DrawMesh() {
    const ParticleSystem* system = System();
    // The quad stands for the draw in the render system's lists; the backend draws the quads themselves.
    return system && system->ParticleCount() > 0 ? Mesh::GetPrimitive(PrimitiveType::Quad) : nullptr;
}

Matrix4x4 ParticleSystemRenderer::DrawMatrix() const {
    const ParticleSystem* system = System();
    return system ? system->SimulationToWorld() : Renderer::DrawMatrix();
}

// The particle box is in simulation space, the same space that DrawMatrix takes to the world, so
// the two must change together.
Bounds ParticleSystemRenderer::DrawBounds(const Mesh& drawn) {
    const ParticleSystem* system = System();
    return system ? system->ParticleBounds() : drawn.GetBounds();
}

const BillboardQuad* ParticleSystemRenderer::DrawQuads(int& count) {
    // builtVersion_ starts at 0 and a system's version at 1, so quads are built here even if no
    // camera was prepared before.
    if (System() && System()->Version() != builtVersion_) BuildQuads();
    count = static_cast<int>(quads_.size());
    // The pointer leads into quads_ and holds only until the next build or clear.
    return quads_.data();
}

const Material* ParticleSystemRenderer::DrawMaterial(size_t) const {
    if (const Material* m = materials.empty() ? nullptr : materials[0].Get()) return m;
    // Reached when the material list is empty or its first entry is null. The fallback is made on
    // first need and then kept, so later calls return the same material.
    if (!default_) {
        default_ = std::make_unique<Material>(Shader::Find("Transparent"));
        default_->name = "Default Particle";
    }
    return default_.get();
}

void ParticleSystemRenderer::RegisterType(TypeRegistry& registry) {
    registry.Register<ParticleSystemRenderer, Renderer>("ParticleSystemRenderer");
}

}  // namespace engine
