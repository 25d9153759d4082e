/*
 * Turns points between screen pixels, the camera's 0..1 viewport and world space, and finds the
 * main camera. Viewport space is the meeting point: screen conversions go through PixelRect, world
 * conversions through HalfExtents, and WorldToScreenPoint and ScreenPointToRay chain the two. z
 * passes through the conversions as the distance ahead of the camera. Sizes are worked out from
 * the fields and Screen on each call, and a camera without a transform counts as unrotated at the
 * origin.
 */
#include "engine/rendering/Camera.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Screen.h"

namespace engine {

Camera* Camera::Main() {
    for (GameObject* object : GameObject::FindGameObjectsWithTag(MAIN_CAMERA_TAG))
        for (Camera* camera : object->GetComponents<Camera>())
            if (camera->Enabled()) return camera;
    return nullptr;
}

Rect Camera::PixelRect() const {
    const float width = static_cast<float>(Screen::Width());
    const float height = static_cast<float>(Screen::Height());
    return {rect.x * width, rect.y * height, rect.width * width, rect.height * height};
}

float Camera::Aspect() const {
    const Rect pixels = PixelRect();
    return pixels.height > 0.0f && pixels.width > 0.0f ? pixels.width / pixels.height : 1.0f;
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    const Rect pixels = PixelRect();
    // A camera without area on screen maps everything to its corner rather than dividing by zero.
    const float x = pixels.width != 0.0f ? (screen.x - pixels.x) / pixels.width : 0.0f;
    const float y = pixels.height != 0.0f ? (screen.y - pixels.y) / pixels.height : 0.0f;
    return {x, y, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    const Rect pixels = PixelRect();
    return {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height, viewport.z};
}

// In perspective the size grows with distance: a fieldOfView of 60 at distance 10 gives a half
// height of tan(30 degrees) * 10, about 5.77. A negative distance gives negative sizes, so
// WorldToViewportPoint mirrors points behind the camera about the centre; check z before using x
// and y.
void Camera::HalfExtents(float distance, float& halfWidth, float& halfHeight) const {
    halfHeight = orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * Mathf::DEG_TO_RAD) * distance;
    halfWidth = halfHeight * Aspect();
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    float halfWidth = 0.0f, halfHeight = 0.0f;
    HalfExtents(viewport.z, halfWidth, halfHeight);
    // Viewport 0..1 becomes -1..1 around the centre: 0.75 gives 0.5, half way from the centre to
    // the edge.
    const Vector3 local{(viewport.x * 2.0f - 1.0f) * halfWidth, (viewport.y * 2.0f - 1.0f) * halfHeight, viewport.z};
    const Transform* transform = GetTransform();
    if (!transform) return local;
    return transform->Position() + transform->Rotation() * local;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Transform* transform = GetTransform();
    const Vector3 local =
        transform ? Quaternion::Inverse(transform->Rotation()) * (world - transform->Position()) : world;
    float halfWidth = 0.0f, halfHeight = 0.0f;
    HalfExtents(local.z, halfWidth, halfHeight);
    // A point in the camera's own plane (perspective) has no place on the view; it lands on the centre.
    const float x = halfWidth != 0.0f ? local.x / (2.0f * halfWidth) + 0.5f : 0.5f;
    const float y = halfHeight != 0.0f ? local.y / (2.0f * halfHeight) + 0.5f : 0.5f;
    return {x, y, local.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    Vector3 viewport = ScreenToViewportPoint(screen);
    viewport.z = nearClipPlane;
    const Vector3 origin = ViewportToWorldPoint(viewport);
    const Transform* transform = GetTransform();
    const Vector3 forward = transform ? transform->Forward() : Vector3::Forward();
    if (orthographic || !transform) return Ray(origin, forward);
    const Vector3 through = origin - transform->Position();
    // With a near plane at 0 the origin falls on the camera's position and gives no direction, so
    // forward stands in.
    return Ray(origin, through.SqrMagnitude() > 0.0f ? through.Normalized() : forward);
}

}  // namespace engine
