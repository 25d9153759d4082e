#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class Canvas;
class Graphic;

// One graphic under a screen point.
struct UiRaycastHit {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;  // the canvas it is drawn with
    int depth = 0;             // its place in the drawing order: higher is in front
    int sortingOrder = 0;
    Vector3 worldPosition;  // where the pointer's ray meets its plane
    float distance = 0.0f;  // from the event camera (0 for overlays)
};

// The geometric core of pointer hits on UI graphics: which graphics lie under a screen point (pixels, bottom-left
// origin), front-most first. A graphic counts when it is drawn (under an enabled canvas, active, enabled), is a
// raycast target, no canvas group above it blocks raycasts, the point is inside its rectangle, inside every mask
// above it, and the graphic accepts the spot.
class UiRaycast {
public:
    // Graphics of one canvas (and the canvases nested in it).
    static void RaycastCanvas(const Canvas* canvas, const Vector2& screenPoint, std::vector<UiRaycastHit>& out);
    // Graphics of every canvas: higher sorting orders first, then front to back.
    static void RaycastAll(const Vector2& screenPoint, std::vector<UiRaycastHit>& out);
};

}  // namespace engine
