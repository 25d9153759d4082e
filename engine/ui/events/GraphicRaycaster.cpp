/*
 * Turns the hits on one canvas into the result records that the event system compares across
 * raycasters. `Raycast` finds the canvas on its own object, collects hits at the pointer position
 * and appends one result for each hit that has a graphic.
 */
#include "engine/ui/events/GraphicRaycaster.h"

#include <climits>

#include "engine/registry/TypeBuilder.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/events/PointerEventData.h"

namespace engine {

Canvas* GraphicRaycaster::GetCanvas() const { return GetGameObject()->GetComponent<Canvas>(); }

// Any canvas that is no overlay, or none at all, yields the lowest int, so no overlay's sorting
// order can rank below it.
int GraphicRaycaster::SortOrderPriority() const {
    Canvas* canvas = GetCanvas();
    return canvas && canvas->IsOverlay() ? canvas->SortingCanvas()->sortingOrder : INT_MIN;
}

int GraphicRaycaster::RenderOrderPriority() const { return SortOrderPriority(); }

Camera* GraphicRaycaster::EventCamera() const {
    Canvas* canvas = GetCanvas();
    return canvas ? canvas->EventCamera() : nullptr;
}

// Appends without clearing, so several raycasters can fill one list.
void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    Canvas* canvas = GetCanvas();
    if (!canvas || !canvas->IsActive()) return;
    UiRaycast::RaycastCanvas(canvas, eventData.position, hits);
    for (const UiRaycastHit& hit : hits) {
        if (!hit.graphic) continue;
        RaycastResult r;
        r.gameObject = hit.graphic->GetGameObject();
        r.module = this;
        r.distance = hit.distance;
        // Position in the shared list: with two results already there, the first hit here gets
        // index 2.
        r.index = static_cast<int>(results.size());
        r.depth = hit.depth;
        r.sortingOrder = hit.sortingOrder;
        r.worldPosition = hit.worldPosition;
        r.screenPosition = eventData.position;
        results.push_back(r);
    }
}

void GraphicRaycaster::RegisterType(TypeRegistry& registry) {
    registry.Register<GraphicRaycaster, BaseRaycaster>("GraphicRaycaster");
}

}  // namespace engine
