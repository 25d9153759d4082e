#include "engine/rendering/RenderingTypes.h"

#include "engine/registry/TypeRegistry.h"
#include "engine/rendering/Camera.h"

namespace engine {

void RegisterRenderingTypes(TypeRegistry& registry) {
    registry.Register<Camera, Behaviour>("Camera")
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("depth", &Camera::depth)
        .Field("rect", &Camera::rect);
}

}  // namespace engine
