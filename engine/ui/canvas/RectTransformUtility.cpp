/*
 * Turns a screen point into a point on a rectangle's plane and builds the other tests on that one
 * intersection: the world point is carried into local space, and the local point is compared with
 * the rectangle. When the intersection fails, each of them returns false and leaves the caller's
 * output unwritten.
 */
#include "engine/ui/canvas/RectTransformUtility.h"

#include <cmath>

#include "engine/physics/PhysicsTypes.h"
#include "engine/rendering/frame/Camera.h"
#include "engine/ui/canvas/RectTransform.h"

namespace engine {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screen,
                                                              const Camera* camera, Vector3& worldPoint) {
    if (!rect) return false;
    // Without a camera, screen pixels serve as world units: the ray starts at z -1 and runs
    // straight along +z.
    Vector3 origin{screen.x, screen.y, -1.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};
    if (camera) {
        const Ray ray = camera->ScreenPointToRay({screen.x, screen.y, 0.0f});
        origin = ray.origin;
        direction = ray.direction;
    }
    const Vector3 normal = rect->Rotation() * Vector3(0.0f, 0.0f, 1.0f);
    const float denominator = Vector3::Dot(normal, direction);
    if (std::fabs(denominator) < 1e-12f) return false;
    const float t = Vector3::Dot(normal, rect->Position() - origin) / denominator;
    // A negative t is refused with a camera but accepted without one, so an overlay rectangle at z
    // -5 (t = -4) is still found.
    if (camera && t < 0.0f) return false;
    worldPoint = origin + direction * t;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screen,
                                                              const Camera* camera, Vector2& localPoint) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screen, camera, world)) return false;
    const Vector3 local = rect->InverseTransformPoint(world);
    localPoint = Vector2(local.x, local.y);
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screen,
                                                        const Camera* camera) {
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rect, screen, camera, local) && rect->GetRect().Contains(local);
}

}  // namespace engine
