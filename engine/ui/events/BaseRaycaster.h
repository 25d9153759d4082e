#pragma once

#include <climits>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/events/EventData.h"

namespace engine {

class TypeRegistry;
class Camera;
class PointerEventData;

// Finds what lies under a pointer for the event system. Every enabled raycaster takes part in
// EventSystem::RaycastAll.
class BaseRaycaster : public Behaviour {
public:
    virtual void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) = 0;
    // Higher first when results of two raycasters are ordered.
    virtual int SortOrderPriority() const { return INT_MIN; }
    virtual int RenderOrderPriority() const { return INT_MIN; }
    // The camera its hits are seen through; null for screen pixels.
    virtual Camera* EventCamera() const { return nullptr; }

    void OnEnable() override;
    void OnDisable() override;

    // The enabled raycasters in the order they were enabled.
    static std::vector<BaseRaycaster*> All();
    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
