#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class RectTransform;

// Screen points and rectangles: where a pointer falls in a rectangle's own space (its plane, seen through the
// camera; screen pixels for overlays when the camera is null).
class RectTransformUtility {
public:
    // False when the pointer's ray runs along the rectangle's plane or meets it behind the camera.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* camera,
                                                   Vector3& worldPoint);
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* camera,
                                                   Vector2& localPoint);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint, const Camera* camera);
};

}  // namespace engine
