#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/input/Touch.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/registry/EnumNames.h"
#include "engine/touch/TouchSprite.h"

namespace engine {

class TypeRegistry;

// Where on the screen a touch control sits; its offset is measured from that point.
enum class TouchControlAnchor : int {
    TopLeft = 0,
    CenterLeft = 1,
    BottomLeft = 2,
    TopCenter = 3,
    Center = 4,
    BottomCenter = 5,
    TopRight = 6,
    CenterRight = 7,
    BottomRight = 8,
};
inline constexpr EnumName<TouchControlAnchor> TOUCH_CONTROL_ANCHOR_NAMES[] = {
    {TouchControlAnchor::TopLeft, "TopLeft"},        {TouchControlAnchor::CenterLeft, "CenterLeft"},
    {TouchControlAnchor::BottomLeft, "BottomLeft"},  {TouchControlAnchor::TopCenter, "TopCenter"},
    {TouchControlAnchor::Center, "Center"},          {TouchControlAnchor::BottomCenter, "BottomCenter"},
    {TouchControlAnchor::TopRight, "TopRight"},      {TouchControlAnchor::CenterRight, "CenterRight"},
    {TouchControlAnchor::BottomRight, "BottomRight"}};

// An on-screen control fed by touches: the touch manager creates it when the controls are switched on, destroys
// it when they are switched off, hands it the touches of each frame and then asks it to submit its state to the
// touch device (a pad that the game reads like any other). Derived controls override the steps they change.
class TouchControl : public Behaviour {
public:
    TouchControlAnchor anchor = TouchControlAnchor::BottomLeft;
    // From the anchor point, positive to the right and up (a control at a right anchor has a negative x).
    Vector2 offset;
    TouchUnitType offsetUnitType = TouchUnitType::Percent;

    virtual void CreateControl() {}
    virtual void DestroyControl() {}
    // Applies a changed anchor or offset to the pictures.
    virtual void ConfigureControl() {}
    virtual void SubmitControlState(uint64_t /*updateTick*/, float /*deltaTime*/) {}
    virtual void TouchBegan(const Touch& /*touch*/) {}
    virtual void TouchMoved(const Touch& /*touch*/) {}
    virtual void TouchEnded(const Touch& /*touch*/) {}

    // The finger this control follows; -1 for none.
    int CurrentTouchId() const { return currentTouch.fingerId; }
    bool HasCurrentTouch() const { return currentTouch.fingerId >= 0; }
    const Touch& CurrentTouch() const { return currentTouch; }
    // Ends the followed touch as if it had lifted where it was.
    void EndCurrentTouch();

    // The anchor point on the screen, in pixels.
    static Vector2 AnchorPosition(TouchControlAnchor anchor);
    // The same anchor on the other side of the screen (left and right swap).
    static TouchControlAnchor MirroredAnchor(TouchControlAnchor anchor);
    // The offset that keeps the control as far inside the screen's safe area as `offset` is inside the screen.
    static Vector2 SafeAreaOffset(Vector2 offset, TouchUnitType unitType, TouchControlAnchor anchor);
    // The control's centre on the screen for an offset.
    static Vector2 OffsetToScreenPosition(Vector2 offset, TouchUnitType unitType, TouchControlAnchor anchor);

    void OnEnable() override;
    void OnDisable() override;

protected:
    Touch currentTouch;

public:
    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
