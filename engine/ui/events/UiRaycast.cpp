/*
 * Turns a screen point into the list of UI graphics under it. Both public calls end in Hits, which
 * walks the UI drawing order, discards entries by their flags, canvas and clip rectangle, and only
 * then pays for LocalPoint's projection onto the graphic's plane. The projected point must lie in
 * the rectangle and pass the graphic's own test. The output vector is emptied on every call, so a
 * caller can reuse one.
 */
#include "engine/ui/events/UiRaycast.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/rendering/frame/Camera.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/UiSystem.h"

namespace engine {
namespace {

// Where the pointer's ray meets the graphic's plane, in the graphic's local space; false when it misses it.
bool LocalPoint(const Graphic& g, const Camera* camera, const Vector2& screen, Vector3& world, Vector2& local,
                float& distance) {
    const RectTransform* rt = g.GetRectTransform();
    if (!rt) return false;
    const std::array<Vector3, 4> c = rt->GetWorldCorners();
    // Without a camera the ray starts at the pixel itself and runs along +z, so screen pixels
    // serve directly as world x and y.
    Vector3 origin{screen.x, screen.y, -1.0f}, direction{0.0f, 0.0f, 1.0f};
    if (camera) {
        const Ray ray = camera->ScreenPointToRay({screen.x, screen.y, 0.0f});
        origin = ray.origin;
        direction = ray.direction;
    }
    // Two edges sharing corner 0 span the plane. The normal is not unit length, which does no harm
    // because its length cancels out in t.
    const Vector3 normal = Vector3::Cross(c[1] - c[0], c[3] - c[0]);
    const float denominator = Vector3::Dot(normal, direction);
    if (std::fabs(denominator) < 1e-12f) {
        // A flat overlay element seen edge-on (a zero-size rectangle): no hit.
        return false;
    }
    const float t = Vector3::Dot(normal, c[0] - origin) / denominator;
    // Only a camera ray has a behind; an overlay plane is hit whatever its z.
    if (camera && t < 0.0f) return false;
    world = origin + direction * t;
    const Vector3 p = rt->InverseTransformPoint(world);
    local = {p.x, p.y};
    distance = camera ? t : 0.0f;
    return true;
}

void Hits(const Canvas* only, const Vector2& screen, std::vector<UiRaycastHit>& out) {
    out.clear();
    UiSystem& ui = UiSystem::Get();
    const std::vector<UiSystem::DrawEntry>& order = ui.CollectDrawOrder();
    for (size_t i = 0; i < order.size(); ++i) {
        const UiSystem::DrawEntry& e = order[i];
        Graphic* g = e.graphic;
        if (!g || !g->raycastTarget || e.raycastBlocked || !g->IsActive()) continue;
        // A canvas belongs to the query when it is the requested one, has it as root, or sits
        // below it in the hierarchy.
        if (only && e.canvas != only && e.canvas->RootCanvas() != only &&
            !e.canvas->GetTransform()->IsChildOf(only->GetTransform()))
            continue;
        if (e.clipped && !e.clipRect.Contains(screen)) continue;
        const Camera* camera = e.canvas->EventCamera();
        Vector3 world;
        Vector2 local;
        float distance = 0.0f;
        if (!LocalPoint(*g, camera, screen, world, local, distance)) continue;
        const RectTransform* rt = g->GetRectTransform();
        const Rect r = rt->GetRect();
        if (local.x < r.XMin() || local.x > r.XMax() || local.y < r.YMin() || local.y > r.YMax()) continue;
        if (!g->IsRaycastLocationValid(local)) continue;
        UiRaycastHit hit;
        hit.graphic = g;
        hit.canvas = e.canvas;
        // Skipped entries count too, so depths have gaps but stay comparable across canvases.
        hit.depth = static_cast<int>(i);
        hit.sortingOrder = e.canvas->sortingOrder;
        hit.worldPosition = world;
        hit.distance = distance;
        out.push_back(hit);
    }
    // The drawing order is back to front: the hits go front to back.
    std::reverse(out.begin(), out.end());
}

}  // namespace

void UiRaycast::RaycastCanvas(const Canvas* canvas, const Vector2& screenPoint, std::vector<UiRaycastHit>& out) {
    if (!canvas) {
        out.clear();
        return;
    }
    Hits(canvas, screenPoint, out);
}

void UiRaycast::RaycastAll(const Vector2& screenPoint, std::vector<UiRaycastHit>& out) {
    Hits(nullptr, screenPoint, out);
}

}  // namespace engine
