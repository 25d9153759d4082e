/*
 * Turns a list of points into a flat band of triangles that faces the camera. PrepareForCamera
 * rebuilds the whole mesh for one eye position and DrawMesh hands that mesh out, so a changed
 * point, width or colour shows only after the next PrepareForCamera. useWorldSpace decides both
 * the matrix the band is drawn with and the space the eye is brought into, which keeps the two in
 * step.
 */
#include "engine/rendering/meshes/LineRenderer.h"

#include "engine/core/Transform.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/rendering/meshes/Mesh.h"

namespace engine {

LineRenderer::LineRenderer() : mesh_(std::make_unique<Mesh>()) { mesh_->name = "Line"; }
LineRenderer::~LineRenderer() = default;

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index >= 0 && index < PositionCount()) positions[index] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < PositionCount() ? positions[index] : Vector3();
}

Matrix4x4 LineRenderer::DrawMatrix() const { return useWorldSpace ? Matrix4x4::Identity() : Renderer::DrawMatrix(); }

void LineRenderer::PrepareForCamera(const Vector3& worldEye) {
    const size_t n = positions.size();
    // With a single point, n - 1 below would be 0 and t a division by zero.
    if (n < 2) {
        mesh_->Clear();
        return;
    }
    // The eye in the points' own space, so the band faces it either way.
    const Vector3 eye = useWorldSpace ? worldEye : DrawMatrix().Inverse().MultiplyPoint3x4(worldEye);
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<uint32_t> triangles;
    for (size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n - 1);
        // Inner points take the direction from the previous to the next neighbour, which evens out
        // corners; the two ends use their one segment.
        const Vector3 along = (positions[i < n - 1 ? i + 1 : i] - positions[i > 0 ? i - 1 : i]).Normalized();
        const Vector3 toEye = (eye - positions[i]).Normalized();
        Vector3 side = Vector3::Cross(along, toEye).Normalized();
        // The cross product vanishes when the line runs straight at the eye or neighbours
        // coincide; a fixed side keeps the band's width there.
        if (side.SqrMagnitude() == 0.0f) side = Vector3::Right();
        const float half = (startWidth + (endWidth - startWidth) * t) * 0.5f;
        const Color c = Color::LerpUnclamped(startColor, endColor, t);
        vertices.push_back(positions[i] - side * half);
        vertices.push_back(positions[i] + side * half);
        normals.insert(normals.end(), {toEye, toEye});
        uv.push_back({t, 0.0f});
        uv.push_back({t, 1.0f});
        colors.insert(colors.end(), {c, c});
        if (i + 1 < n) {
            // Point i owns vertices 2i and 2i + 1, so segment 1 joins vertices 2 and 3 to 4 and 5.
            const uint32_t a = static_cast<uint32_t>(i * 2);
            // Both windings: a band seen from either side shows.
            triangles.insert(triangles.end(), {a, a + 1, a + 3, a, a + 3, a + 2, a, a + 3, a + 1, a, a + 2, a + 3});
        }
    }
    mesh_->Clear();
    mesh_->SetVertices(std::move(vertices));
    mesh_->SetNormals(std::move(normals));
    mesh_->SetUV(std::move(uv));
    mesh_->SetColors(std::move(colors));
    // Indices are checked against the stored vertices, so this has to follow SetVertices.
    mesh_->SetTriangles(std::move(triangles));
}

const Mesh* LineRenderer::DrawMesh() {
    // Before the first camera has prepared it, the band still has bounds for culling.
    if (mesh_->Vertices().empty() && positions.size() >= 2) PrepareForCamera(positions[0] + Vector3::Back() * 10.0f);
    return positions.size() >= 2 ? mesh_.get() : nullptr;
}

void LineRenderer::RegisterType(TypeRegistry& registry) {
    registry.Register<LineRenderer, Renderer>("LineRenderer")
        .Field("positions", &LineRenderer::positions)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace);
}

}  // namespace engine
