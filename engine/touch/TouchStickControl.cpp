/*
 * Turns one finger's touch into a stick value and moves the knob to match. TouchBegan claims a
 * finger, TouchMoved follows it and TouchEnded lets it go; currentTouch records which finger owns
 * the stick and value holds the latest deflection. SubmitControlState queues that value for the
 * gamepad, while Update repositions only the pictures marked dirty.
 */
#include "engine/touch/TouchStickControl.h"

#include "engine/input/Gamepad.h"
#include "engine/platform/Screen.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/touch/TouchManager.h"

namespace engine {

void TouchStickControl::CreateControl() {
    ring.Create("Ring", GetTransform(), 1000);
    knob.Create("Knob", GetTransform(), 1001);
    ConfigureControl();
}

void TouchStickControl::DestroyControl() {
    EndCurrentTouch();
    ring.Delete();
    knob.Delete();
}

void TouchStickControl::ConfigureControl() {
    ring.SetPosition(ResetPosition());
    // A held knob keeps its place, so reconfiguring during a touch does not snap it back to rest.
    knob.SetPosition(HasCurrentTouch() ? knob.Position() : ResetPosition());
    ring.SetDirty(true);
    knob.SetDirty(true);
}

Rect TouchStickControl::ActiveAreaPixels() const {
    // Percent to pixels: on a 1920 x 1080 screen the default area (0, 0, 50, 100) becomes 960 x
    // 1080 pixels.
    const float w = static_cast<float>(Screen::Width()) * 0.01f;
    const float h = static_cast<float>(Screen::Height()) * 0.01f;
    return Rect(activeArea.x * w, activeArea.y * h, activeArea.width * w, activeArea.height * h);
}

void TouchStickControl::SubmitControlState(uint64_t, float) {
    // Queued with or without a finger down, so the zero left by TouchEnded is sent too.
    Gamepad::QueueStick(TouchManager::TOUCH_DEVICE, GamepadSide::Left, value);
}

void TouchStickControl::TouchBegan(const Touch& touch) {
    // The first finger keeps the stick; a second one cannot take it over.
    if (HasCurrentTouch() || !ActiveAreaPixels().Contains(touch.position)) return;
    currentTouch = touch;
    ring.SetState(true);
    knob.SetState(true);
    Follow(touch.position);
}

void TouchStickControl::TouchMoved(const Touch& touch) {
    if (touch.fingerId != currentTouch.fingerId || !HasCurrentTouch()) return;
    currentTouch = touch;
    Follow(touch.position);
}

void TouchStickControl::TouchEnded(const Touch& touch) {
    if (touch.fingerId != currentTouch.fingerId || !HasCurrentTouch()) return;
    currentTouch = Touch{};
    value = Vector2::Zero();
    ring.SetState(false);
    knob.SetState(false);
    knob.SetPosition(ResetPosition());
}

void TouchStickControl::Follow(Vector2 screenPoint) {
    const Vector2 centre = ResetPosition();
    const float range = TouchSprite::UnitsToPixels(knobRange, offsetUnitType);
    Vector2 delta = screenPoint - centre;
    // Must come before the division by range below.
    if (range <= 0.0f) {
        value = Vector2::Zero();
        knob.SetPosition(centre);
        return;
    }
    // Cut by length, not per axis, so diagonals are no stronger: with range 100, a finger 200
    // pixels right gives (1, 0), one 50 pixels right (0.5, 0).
    if (delta.Magnitude() > range) delta = delta * (range / delta.Magnitude());
    value = delta / range;
    knob.SetPosition(centre + delta);
}

void TouchStickControl::Update() {
    const Camera* camera = TouchManager::Camera();
    if (ring.IsCreated() && ring.Dirty()) ring.Update(camera);
    if (knob.IsCreated() && knob.Dirty()) knob.Update(camera);
}

void TouchStickControl::RegisterType(TypeRegistry& registry) {
    registry.Register<TouchStickControl, TouchControl>("TouchStickControl")
        .Field("ring", &TouchStickControl::ring)
        .Field("knob", &TouchStickControl::knob)
        .Field("knobRange", &TouchStickControl::knobRange)
        .Field("activeArea", &TouchStickControl::activeArea);
}

}  // namespace engine
