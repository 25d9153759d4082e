#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/events/EventData.h"

namespace engine {

class TypeRegistry;
class BaseInputModule;
class PointerEventData;

// Routes input to the interface: keeps the selected object and, each frame, lets the input modules on its object
// update, picks the one that should be active (the first in component order that is supported and wants to be)
// and lets it process the frame. The first enabled event system is the current one; the others stay idle.
class EventSystem : public Behaviour {
public:
    static EventSystem* Current();

    // The object selected when the system starts (scene data).
    Ref<GameObject> firstSelectedGameObject;
    // Whether modules send move, submit and cancel events.
    bool sendNavigationEvents = true;
    // Screen pixels a pointer must move after its press before a drag begins.
    int pixelDragThreshold = 10;

    GameObject* CurrentSelectedGameObject() const { return currentSelected.Get(); }
    // The object selected most recently (kept when the selection is cleared).
    GameObject* LastSelectedGameObject() const { return lastSelected.Get(); }
    GameObject* FirstSelectedGameObject() const { return firstSelectedGameObject.Get(); }
    BaseInputModule* CurrentInputModule() const;
    // True while a selection change is sending its deselect and select events.
    bool AlreadySelecting() const { return selecting; }

    // Sends deselect to the old selection and select to the new one. A change asked for from inside one of those
    // events is refused with an error line: it would nest selection changes without end.
    void SetSelectedGameObject(GameObject* selected, BaseEventData* eventData);
    void SetSelectedGameObject(GameObject* selected);

    // Every raycaster's hits under the pointer, best first.
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;
    // The active module has a pointer over an object (-1: the mouse).
    bool IsPointerOverGameObject(int pointerId = -1) const;

    // Re-reads the modules on this object (a module calls it when enabled or disabled).
    void UpdateModules();
    const std::vector<Ref<BaseInputModule>>& Modules() const { return modules; }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    // Orders two hits the way RaycastAll does: negative when a comes first.
    static int CompareRaycasts(const RaycastResult& a, const RaycastResult& b);

private:
    void ChangeEventModule(BaseInputModule* module);
    void TickModules();

    Ref<GameObject> currentSelected;
    Ref<GameObject> lastSelected;
    Ref<BaseInputModule> currentInputModule;
    std::vector<Ref<BaseInputModule>> modules;
    BaseEventData dummyData{this};
    bool selecting = false;

public:
    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
