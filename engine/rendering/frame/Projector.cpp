/*
 * Builds the matrix that takes world points into a projector's volume, and keeps the projector in
 * the render system's list while it is enabled. The render system uses that one matrix both to
 * pick the receivers and to draw on them.
 */
#include "engine/rendering/frame/Projector.h"

#include "engine/core/Transform.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/rendering/frame/RenderSystem.h"
#include "engine/rendering/materials/Material.h"

namespace engine {

Matrix4x4 Projector::ProjectionMatrix() const {
    const Transform* t = GetTransform();
    // Our spaces look along +z; the projection matrices expect -z, hence the flip.
    const Matrix4x4 view =
        Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) * Matrix4x4::TRS(t->Position(), t->Rotation(), Vector3::One()).Inverse();
    // A ratio of zero or less would flatten or mirror the volume, so 1 stands in for it.
    const float aspect = aspectRatio > 0.0f ? aspectRatio : 1.0f;
    // The size is half the height: size 10 with aspect 2 spans x -20..20 and y -10..10.
    const Matrix4x4 projection =
        orthographic ? Matrix4x4::Ortho(-orthographicSize * aspect, orthographicSize * aspect, -orthographicSize,
                                        orthographicSize, nearClipPlane, farClipPlane)
                     : Matrix4x4::Perspective(fieldOfView, aspect, nearClipPlane, farClipPlane);
    // The rightmost matrix applies first: world to view, then view to clip.
    return projection * view;
}

void Projector::OnEnable() { RenderSystem::Get().AddProjector(this); }

void Projector::OnDisable() {
    // Without a render system there is no list to leave, and none is made for it.
    if (RenderSystem* system = RenderSystem::Find()) system->RemoveProjector(this);
}

void Projector::OnDestroy() { OnDisable(); }

void Projector::RegisterType(TypeRegistry& registry) {
    registry.Register<Projector, Behaviour>("Projector")
        .Field("material", &Projector::material)
        .Field("nearClipPlane", &Projector::nearClipPlane)
        .Field("farClipPlane", &Projector::farClipPlane)
        .Field("fieldOfView", &Projector::fieldOfView)
        .Field("aspectRatio", &Projector::aspectRatio)
        .Field("orthographic", &Projector::orthographic)
        .Field("orthographicSize", &Projector::orthographicSize)
        .Field("ignoreLayers", &Projector::ignoreLayers);
}

}  // namespace engine
