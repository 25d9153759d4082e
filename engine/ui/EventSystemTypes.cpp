#include "engine/ui/EventSystemTypes.h"

#include "engine/registry/TypeRegistry.h"
#include "engine/ui/BaseInputModule.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/PointerInputModule.h"
#include "engine/ui/StandaloneInputModule.h"
#include "engine/ui/TouchInputModule.h"

namespace engine {

void RegisterEventSystemTypes(TypeRegistry& r) {
    r.Register<BaseEventData>("BaseEventData");
    r.Enum<MoveDirection>("MoveDirection", {{"Left", 0}, {"Up", 1}, {"Right", 2}, {"Down", 3}, {"None", 4}});
    r.Enum<EventTriggerType>("EventTriggerType",
                             {{"PointerEnter", 0}, {"PointerExit", 1}, {"PointerDown", 2}, {"PointerUp", 3},
                              {"PointerClick", 4}, {"Drag", 5}, {"Drop", 6}, {"Scroll", 7}, {"UpdateSelected", 8},
                              {"Select", 9}, {"Deselect", 10}, {"Move", 11}, {"InitializePotentialDrag", 12},
                              {"BeginDrag", 13}, {"EndDrag", 14}, {"Submit", 15}, {"Cancel", 16}});

    r.Register<EventSystem, Behaviour>("EventSystem")
        .Field("firstSelectedGameObject", &EventSystem::firstSelectedGameObject)
        .Field("sendNavigationEvents", &EventSystem::sendNavigationEvents)
        .Field("pixelDragThreshold", &EventSystem::pixelDragThreshold);
    r.Register<BaseInputModule, Behaviour>("BaseInputModule");
    r.Register<PointerInputModule, BaseInputModule>("PointerInputModule");
    r.Register<StandaloneInputModule, PointerInputModule>("StandaloneInputModule")
        .Field("horizontalAxis", &StandaloneInputModule::horizontalAxis)
        .Field("verticalAxis", &StandaloneInputModule::verticalAxis)
        .Field("submitButton", &StandaloneInputModule::submitButton)
        .Field("cancelButton", &StandaloneInputModule::cancelButton)
        .Field("inputActionsPerSecond", &StandaloneInputModule::inputActionsPerSecond)
        .Field("repeatDelay", &StandaloneInputModule::repeatDelay);
    r.Register<TouchInputModule, PointerInputModule>("TouchInputModule")
        .Field("forceModuleActive", &TouchInputModule::forceModuleActive);
    r.Register<BaseRaycaster, Behaviour>("BaseRaycaster");
    r.Register<EventTrigger::Entry>("EventTrigger.Entry")
        .Field("eventID", &EventTrigger::Entry::eventID)
        .Field("callback", &EventTrigger::Entry::callback);
    r.Register<EventTrigger, Behaviour>("EventTrigger").Field("triggers", &EventTrigger::triggers);
}

}  // namespace engine
