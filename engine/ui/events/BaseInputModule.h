#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/events/EventData.h"

namespace engine {

class TypeRegistry;
class EventSystem;
class PointerEventData;

// An input module of the event system on the same object: it turns one kind of input into interface events.
// The event system calls UpdateModule on every module each frame, activates and deactivates them as their
// ShouldActivateModule answers, and calls Process on the active one.
class BaseInputModule : public Behaviour {
public:
    virtual void Process() = 0;
    virtual bool ShouldActivateModule() { return IsActiveAndEnabled(); }
    virtual void DeactivateModule() {}
    virtual void ActivateModule() {}
    virtual void UpdateModule() {}
    virtual bool IsModuleSupported() { return true; }
    virtual bool IsPointerOverGameObject(int /*pointerId*/) { return false; }

    void OnEnable() override;
    void OnDisable() override;

    EventSystem* GetEventSystem() const;

    // The first valid hit of a sorted list; an empty result when there is none.
    static RaycastResult FindFirstRaycast(const std::vector<RaycastResult>& candidates);
    // Left or right when the push is more sideways than up or down; None inside the dead zone.
    static MoveDirection DetermineMoveDirection(float x, float y, float deadZone = 0.6f);
    // The nearest object that is an ancestor of (or is) both; null when they share none.
    static GameObject* FindCommonRoot(GameObject* a, GameObject* b);

protected:
    // Shared event data, reset on each call.
    AxisEventData& GetAxisEventData(float x, float y, float moveDeadZone);
    BaseEventData& GetBaseEventData();

    // Update-selected to the selected object; true when a handler used it.
    bool SendUpdateEventToSelectedObject();

    // Sends exit to what the pointer left and enter to what it is now over, sparing the objects both share.
    void HandlePointerExitAndEnter(PointerEventData& currentPointerData, GameObject* newEnterTarget);

private:
    Ref<EventSystem> eventSystem;
    AxisEventData axisEventData;
    BaseEventData baseEventData;

public:
    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
