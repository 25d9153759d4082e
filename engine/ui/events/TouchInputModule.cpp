#include "engine/ui/events/TouchInputModule.h"

#include "engine/input/Input.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/ui/events/EventSystem.h"

namespace engine {

bool TouchInputModule::ShouldActivateModule() {
    if (!BaseInputModule::ShouldActivateModule()) return false;
    return forceModuleActive || Input::TouchCount() > 0;
}

void TouchInputModule::DeactivateModule() { ClearSelection(); }

void TouchInputModule::Process() {
    // Copied: the list is this frame's and stays put, but a handler could load a scene and reset the input.
    const auto touches = Input::Touches();
    for (const Touch& touch : touches) {
        bool pressed = false;
        bool released = false;
        PointerEventData* data = GetTouchPointerEventData(touch, pressed, released);
        ProcessTouchPress(*data, pressed, released);
        if (!released) {
            ProcessMove(*data);
            ProcessDrag(*data);
        } else {
            RemovePointerData(data->pointerId);
        }
    }
}

void TouchInputModule::ProcessTouchPress(PointerEventData& pointerEvent, bool pressed, bool released) {
    GameObject* currentOverGo = pointerEvent.pointerCurrentRaycast.gameObject.Get();
    if (pressed) {
        // A finger has no hover before it lands: it enters at the press.
        if (pointerEvent.pointerEnter.Get() != currentOverGo) HandlePointerExitAndEnter(pointerEvent, currentOverGo);
        DeselectIfSelectionChanged(currentOverGo, pointerEvent);
        PressPointer(pointerEvent, currentOverGo);
    }
    if (released) {
        ReleasePointer(pointerEvent, currentOverGo, true);
        // A lifted finger hovers nothing.
        HandlePointerExitAndEnter(pointerEvent, nullptr);
    }
}

void TouchInputModule::RegisterType(TypeRegistry& registry) {
    registry.Register<TouchInputModule, PointerInputModule>("TouchInputModule")
        .Field("forceModuleActive", &TouchInputModule::forceModuleActive);
}

}  // namespace engine
