/*
 * Turns one frame of keyboard, gamepad and mouse input into UI events. `Process` serves the
 * selected object first, with update, then move, then submit or cancel, each skipped once an
 * earlier one was used. Mouse handling follows in every case. Move repeat depends on the count,
 * time and direction kept from the last move sent.
 */
#include "engine/ui/events/StandaloneInputModule.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/ExecuteEvents.h"

namespace engine {

void StandaloneInputModule::ActivateModule() {
    EventSystem* es = GetEventSystem();
    if (!es) return;
    // An existing selection is kept; the event system's first choice only fills an empty one.
    GameObject* toSelect = es->CurrentSelectedGameObject();
    if (!toSelect) toSelect = es->FirstSelectedGameObject();
    es->SetSelectedGameObject(toSelect, &GetBaseEventData());
}

void StandaloneInputModule::DeactivateModule() { ClearSelection(); }

void StandaloneInputModule::Process() {
    EventSystem* es = GetEventSystem();
    if (!es) return;
    bool usedEvent = SendUpdateEventToSelectedObject();
    if (es->sendNavigationEvents) {
        if (!usedEvent) usedEvent |= SendMoveEventToSelectedObject();
        if (!usedEvent) SendSubmitEventToSelectedObject();
    }
    ProcessMouseEvent();
}

Vector2 StandaloneInputModule::GetRawMoveVector() const {
    Vector2 move(Input::HasAxis(horizontalAxis) ? Input::GetAxisRaw(horizontalAxis) : 0.0f,
                 Input::HasAxis(verticalAxis) ? Input::GetAxisRaw(verticalAxis) : 0.0f);
    // The gamepad is read only when both axes are exactly zero, so the two sources never add up.
    if (move.x == 0.0f && move.y == 0.0f)
        if (Gamepad* pad = Gamepad::Current()) move = pad->Direction();
    return move;
}

// The first move goes out at once, the second after `repeatDelay`, later ones at the action rate.
// With a delay of 0.5 and 10 actions per second, a direction held from 0 moves at 0 and then just
// after 0.5, 0.6 and 0.7.
bool StandaloneInputModule::SendMoveEventToSelectedObject() {
    const float now = Time::UnscaledTime();
    const Vector2 movement = GetRawMoveVector();
    if (std::fabs(movement.x) < 1e-6f && std::fabs(movement.y) < 1e-6f) {
        consecutiveMoveCount = 0;
        return false;
    }
    // A right angle gives a dot product of 0 and counts as a new direction, which waits only the
    // short interval, not `repeatDelay`.
    const bool similarDir = Vector2::Dot(movement, lastMoveVector) > 0.0f;
    bool allow = consecutiveMoveCount == 0;
    if (!allow) {
        if (similarDir && consecutiveMoveCount == 1) allow = now > prevActionTime + repeatDelay;
        else allow = now > prevActionTime + 1.0f / inputActionsPerSecond;
    }
    if (!allow) return false;

    AxisEventData& axis = GetAxisEventData(movement.x, movement.y, 0.6f);
    // A tilt too weak to give a direction counts as letting go, so the next real move is
    // immediate.
    if (axis.moveDir == MoveDirection::None) {
        consecutiveMoveCount = 0;
        return false;
    }
    if (GameObject* selected = GetEventSystem()->CurrentSelectedGameObject())
        ExecuteEvents::Execute<IMoveHandler>(selected, axis);
    // A new direction starts again at count 1, so its first repeat waits the full delay.
    if (!similarDir) consecutiveMoveCount = 0;
    ++consecutiveMoveCount;
    prevActionTime = now;
    lastMoveVector = movement;
    return axis.Used();
}

// Relies on `Process` having checked the event system.
bool StandaloneInputModule::SendSubmitEventToSelectedObject() {
    GameObject* selected = GetEventSystem()->CurrentSelectedGameObject();
    if (!selected) return false;
    BaseEventData& data = GetBaseEventData();
    Gamepad* pad = Gamepad::Current();
    // An axis name that is not set up counts as not pressed, and the gamepad button still works.
    const bool submit = (Input::HasAxis(submitButton) && Input::GetButtonDown(submitButton)) ||
                        (pad && pad->South().WasPressedThisFrame());
    const bool cancel = (Input::HasAxis(cancelButton) && Input::GetButtonDown(cancelButton)) ||
                        (pad && pad->East().WasPressedThisFrame());
    if (submit) ExecuteEvents::Execute<ISubmitHandler>(selected, data);
    if (cancel) ExecuteEvents::Execute<ICancelHandler>(selected, data);
    return data.Used();
}

void StandaloneInputModule::ProcessMousePress(const ButtonState& button) {
    PointerEventData& pointerEvent = *button.buttonData;
    GameObject* currentOverGo = pointerEvent.pointerCurrentRaycast.gameObject.Get();
    if (button.PressedThisFrame()) {
        // Before the press, so that a selection made by a pointer-down handler is not cleared
        // again.
        DeselectIfSelectionChanged(currentOverGo, pointerEvent);
        PressPointer(pointerEvent, currentOverGo);
    }
    // Handled after the press, so both edges in one frame make a complete click.
    if (button.ReleasedThisFrame()) ReleasePointer(pointerEvent, currentOverGo, true);
}

void StandaloneInputModule::ProcessMouseEvent() {
    const MouseState& mouse = GetMousePointerEventData();
    const ButtonState& left = mouse.Left();
    ProcessMousePress(left);
    // Hover is driven by the left record alone; the other two hold copies of it.
    ProcessMove(*left.buttonData);
    ProcessDrag(*left.buttonData);
    ProcessMousePress(mouse.Right());
    ProcessDrag(*mouse.Right().buttonData);
    ProcessMousePress(mouse.Middle());
    ProcessDrag(*mouse.Middle().buttonData);

    // All three records carry the same wheel movement, so handling one of them scrolls once.
    ProcessScroll(*left.buttonData);
}

void StandaloneInputModule::RegisterType(TypeRegistry& registry) {
    // The repeat count, time and direction are not registered, being state of the running module.
    registry.Register<StandaloneInputModule, PointerInputModule>("StandaloneInputModule")
        .Field("horizontalAxis", &StandaloneInputModule::horizontalAxis)
        .Field("verticalAxis", &StandaloneInputModule::verticalAxis)
        .Field("submitButton", &StandaloneInputModule::submitButton)
        .Field("cancelButton", &StandaloneInputModule::cancelButton)
        .Field("inputActionsPerSecond", &StandaloneInputModule::inputActionsPerSecond)
        .Field("repeatDelay", &StandaloneInputModule::repeatDelay);
}

}  // namespace engine
