/*
 * Feeds the UI event system from the input hub's static values and from the mouse. Process offers
 * the selected object an update event, then a move or a submit, and handles the mouse last. Two
 * modes share the selection: a stick or key move switches to Buttons, the only mode in which
 * submit and cancel are sent, while mouse input switches to Mouse and clears the selection.
 * UpdateModule must see the axes at rest between two moves, since it sets the flag that each move
 * uses up.
 */
#include "game/ui/input/ControllerHandlerInputModule.h"

#include <cmath>

#include "engine/registry/TypeBuilder.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/ExecuteEvents.h"
#include "game/ui/input/ControllerHandler.h"

using engine::EventSystem;
using engine::ExecuteEvents;
using engine::GameObject;

float ControllerHandlerInputModule::joypadDeadZone = 0.0f;

bool ControllerHandlerInputModule::ShouldActivateModule() {
    if (!PointerInputModule::ShouldActivateModule()) return false;
    // Refuses activation while touch is the latest kind of input, even if the base class would
    // allow it.
    return ControllerHandler::ControlMode != ControllerHandler::ControlType::Touch;
}

void ControllerHandlerInputModule::UpdateModule() {
    // Both axes must be exactly 0; easing the stick back inside the dead zone does not allow
    // another step.
    if (ControllerHandler::JoyHorizontal == 0.0f && ControllerHandler::JoyVertical == 0.0f) joyAxisZero = true;
}

void ControllerHandlerInputModule::ActivateModule() {
    PointerInputModule::ActivateModule();
    EventSystem* es = GetEventSystem();
    if (!es) return;
    // Falls back from the current selection to the last one, then to the first one set for the
    // event system.
    GameObject* toSelect = es->CurrentSelectedGameObject();
    if (!toSelect) toSelect = es->LastSelectedGameObject();
    if (!toSelect) toSelect = es->FirstSelectedGameObject();
    // Cleared first so the object gets a fresh select event.
    es->SetSelectedGameObject(nullptr, &GetBaseEventData());
    es->SetSelectedGameObject(toSelect, &GetBaseEventData());
}

void ControllerHandlerInputModule::DeactivateModule() {
    PointerInputModule::DeactivateModule();
    ClearSelection();
}

void ControllerHandlerInputModule::OnApplicationFocus(bool focused) {
    // Only losing focus matters: the selected object is remembered, and ProcessPress later sends
    // it a pointer-up.
    if (focused) return;
    EventSystem* es = GetEventSystem();
    applicationFocusGO = es ? es->CurrentSelectedGameObject() : nullptr;
}

void ControllerHandlerInputModule::Process() {
    EventSystem* es = GetEventSystem();
    if (!es) return;
    const bool usedUpdate = SendUpdateEventToSelectedObject();
    // An update event the selected object has used stops both move and submit for this frame; a
    // used move stops submit.
    if (es->sendNavigationEvents && !usedUpdate) {
        if (!SendMoveEventToSelectedObject()) SendSubmitEventToSelectedObject();
    }
    ProcessMouseEvent();
}

bool ControllerHandlerInputModule::SendMoveEventToSelectedObject() {
    // The hub's horizontal axis is positive to the left; the event system's to the right.
    const float x = -ControllerHandler::JoyHorizontal;
    const float y = ControllerHandler::JoyVertical;
    engine::AxisEventData& axis = GetAxisEventData(x, y, MOVE_DEAD_ZONE);
    // Stops unless the stick has been at rest since the last step and at least one axis is now
    // beyond the dead zone.
    if (!joyAxisZero || (std::fabs(x) <= MOVE_DEAD_ZONE && std::fabs(y) <= MOVE_DEAD_ZONE)) return false;
    // One step per push: the next needs the stick back at rest.
    joyAxisZero = false;

    EventSystem* es = GetEventSystem();
    if (m_CurrentInputMode != InputMode::Buttons) {
        m_CurrentInputMode = InputMode::Buttons;
        // A button the screen already shows focused (a bar that took the focus for the keyboard) is where the
        // move starts; only a move that brings a lost focus back is used up.
        engine::GameObject* shown = es ? es->CurrentSelectedGameObject() : nullptr;
        // Must be read before ResetSelection, which clears the current selection.
        const bool wasShown = shown && shown->ActiveInHierarchy();
        // False means that an object under the pointer was selected, and the move goes on from
        // there.
        if (ResetSelection()) {
            if (!wasShown) return true;
            // es is not null here, because ResetSelection returns true only when there is an event
            // system.
            es->SetSelectedGameObject(shown, &GetBaseEventData());
        }
    }
    GameObject* selected = es ? es->CurrentSelectedGameObject() : nullptr;
    if (selected) ExecuteEvents::Execute<engine::IMoveHandler>(selected, axis);
    return axis.Used();
}

// Moves the selection from the pointer to the buttons: to the object under the pointer if
// something there handles selection, else back to the last selected one. Only the second case
// returns true.
bool ControllerHandlerInputModule::ResetSelection() {
    EventSystem* es = GetEventSystem();
    if (!es) return false;
    engine::PointerEventData* mouse = GetLastPointerEventData(MOUSE_LEFT_ID);
    // Taken before the pointer is made to leave below, which can change pointerEnter.
    GameObject* underPointer = mouse ? mouse->pointerEnter.Get() : nullptr;
    // The pointer leaves what it was over, so it enters it afresh when the mouse is used again.
    if (mouse) HandlePointerExitAndEnter(*mouse, nullptr);
    engine::BaseEventData& data = GetBaseEventData();
    es->SetSelectedGameObject(nullptr, &data);
    if (GameObject* selectable = ExecuteEvents::GetEventHandler<engine::ISelectHandler>(underPointer)) {
        es->SetSelectedGameObject(selectable, &data);
        return false;
    }
    es->SetSelectedGameObject(es->LastSelectedGameObject(), &data);
    return true;
}

bool ControllerHandlerInputModule::SendSubmitEventToSelectedObject() {
    EventSystem* es = GetEventSystem();
    GameObject* selected = es ? es->CurrentSelectedGameObject() : nullptr;
    // In Mouse mode Submit and Back reach no object; a move has to switch to Buttons first.
    if (!selected || m_CurrentInputMode != InputMode::Buttons) return false;
    engine::BaseEventData& data = GetBaseEventData();
    if (ControllerHandler::Submit) ExecuteEvents::Execute<engine::ISubmitHandler>(selected, data);
    if (ControllerHandler::Back) ExecuteEvents::Execute<engine::ICancelHandler>(selected, data);
    return data.Used();
}

void ControllerHandlerInputModule::ProcessMouseEvent() {
    const MouseState& mouse = GetMousePointerEventData();
    if (m_CurrentInputMode != InputMode::Mouse) {
        // Mouse events stay off after a stick move until the hub reports the mouse as the latest
        // input.
        if (ControllerHandler::ControlMode != ControllerHandler::ControlType::Mouse) return;
        m_CurrentInputMode = InputMode::Mouse;
        if (EventSystem* es = GetEventSystem()) es->SetSelectedGameObject(nullptr, &GetBaseEventData());
    }
    const ButtonState& left = mouse.Left();
    ProcessPress(left);
    // Movement and scrolling go out once, with the left button's data; the other two buttons add
    // only press and drag.
    ProcessMove(*left.buttonData);
    ProcessDrag(*left.buttonData);
    ProcessPress(mouse.Right());
    ProcessDrag(*mouse.Right().buttonData);
    ProcessPress(mouse.Middle());
    ProcessDrag(*mouse.Middle().buttonData);
    ProcessScroll(*left.buttonData);
}

void ControllerHandlerInputModule::ProcessPress(const ButtonState& button) {
    engine::PointerEventData& pointerEvent = *button.buttonData;
    GameObject* currentOverGo = pointerEvent.pointerCurrentRaycast.gameObject.Get();
    // The object remembered at the loss of focus gets its pointer-up once, from the first button
    // processed, and is then forgotten.
    if (GameObject* focusObject = applicationFocusGO.Get()) {
        ExecuteEvents::Execute<engine::IPointerUpHandler>(focusObject, pointerEvent);
        applicationFocusGO = nullptr;
    }
    if (button.PressedThisFrame()) {
        PressPointer(pointerEvent, currentOverGo);
        // A press over something that handles no selection clears the current one.
        if (EventSystem* es = GetEventSystem())
            es->SetSelectedGameObject(ExecuteEvents::GetEventHandler<engine::ISelectHandler>(currentOverGo),
                                      &pointerEvent);
    }
    // Tested apart from the press, so a click that starts and ends within one frame gets both,
    // press first.
    if (button.ReleasedThisFrame()) ReleasePointer(pointerEvent, currentOverGo, false);
}

void ControllerHandlerInputModule::ResetStatics() { joypadDeadZone = 0.0f; }

void ControllerHandlerInputModule::RegisterType(engine::TypeRegistry& registry) {
    registry.Enum<InputMode>("ControllerHandlerInputModule.InputMode", INPUT_MODE_NAMES);
    registry.Register<ControllerHandlerInputModule, engine::PointerInputModule>("ControllerHandlerInputModule");
}
