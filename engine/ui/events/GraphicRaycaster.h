#pragma once

#include <vector>

#include "engine/ui/events/BaseRaycaster.h"
#include "engine/ui/events/UiRaycast.h"

namespace engine {

class TypeRegistry;
class Canvas;

// The event system's raycaster for the graphics of the canvas on its object: what the pointer is over, front-most
// first. Graphics that are no raycast targets, hidden or under a canvas group that blocks raycasts are not hit.
class GraphicRaycaster : public BaseRaycaster {
public:
    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;
    // Overlay canvases are ordered by their sorting order, in front of everything seen through a camera.
    int SortOrderPriority() const override;
    int RenderOrderPriority() const override;
    Camera* EventCamera() const override;

    Canvas* GetCanvas() const;

private:
    std::vector<UiRaycastHit> hits;

public:
    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
