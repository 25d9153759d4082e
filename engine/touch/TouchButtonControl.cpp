/*
 * Turns one finger's press on a picture into a pad button. The touch callbacks only change
 * `pressed` and the picture's look; SubmitControlState, which runs after them, queues the change
 * for the touch device. Update places the picture again when it is dirty.
 */
#include "engine/touch/TouchButtonControl.h"

#include "engine/registry/TypeBuilder.h"
#include "engine/touch/TouchManager.h"

namespace engine {

void TouchButtonControl::CreateControl() {
    button.Create("Button", GetTransform(), 1000);
    ConfigureControl();
}

// Ending the touch clears `pressed` but queues nothing; the release goes out with the
// SubmitControlState call that the manager makes next.
void TouchButtonControl::DestroyControl() {
    EndCurrentTouch();
    button.Delete();
}

void TouchButtonControl::ConfigureControl() {
    button.SetPosition(OffsetToScreenPosition(offset, offsetUnitType, anchor));
    button.SetDirty(true);
}

void TouchButtonControl::SubmitControlState(uint64_t, float) {
    // Only changes are queued, so a held button is sent once.
    if (pressed == submitted) return;
    Gamepad::QueueButton(TouchManager::TOUCH_DEVICE, target, pressed);
    submitted = pressed;
}

void TouchButtonControl::TouchBegan(const Touch& touch) {
    if (HasCurrentTouch() || !button.IsCreated() || !button.Contains(touch.position)) return;
    currentTouch = touch;
    pressed = true;
    button.SetState(true);
}

void TouchButtonControl::TouchEnded(const Touch& touch) {
    // Other fingers' lifts arrive here too.
    if (touch.fingerId != currentTouch.fingerId) return;
    currentTouch = Touch{};
    pressed = false;
    button.SetState(false);
}

void TouchButtonControl::Update() {
    if (button.IsCreated() && button.Dirty()) button.Update(TouchManager::Camera());
}

void TouchButtonControl::RegisterType(TypeRegistry& registry) {
    registry.Register<TouchButtonControl, TouchControl>("TouchButtonControl")
        .Field("button", &TouchButtonControl::button)
        .Field("target", &TouchButtonControl::target);
}

}  // namespace engine
