#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/ui/events/EventData.h"

namespace engine {

class Camera;

// One pointer (the mouse, one mouse button, or one finger) with what it pressed, dragged and hovers.
class PointerEventData : public BaseEventData {
public:
    enum class InputButton : int { Left = 0, Right = 1, Middle = 2 };
    enum class FramePressState : int { Pressed = 0, Released = 1, PressedAndReleased = 2, NotChanged = 3 };

    using BaseEventData::BaseEventData;

    // The object the pointer is over (the handler chain starting there received enter).
    Ref<GameObject> pointerEnter;
    // What received pointer down, and the object actually under the pointer at the press.
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    // The object receiving drag events.
    Ref<GameObject> pointerDrag;
    // The last object to receive pointer down; kept after the release for the click count.
    Ref<GameObject> lastPress;

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    // Every object that received enter, outermost last.
    std::vector<Ref<GameObject>> hovered;

    bool eligibleForClick = false;
    int pointerId = -1;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    float clickTime = 0.0f;  // unscaled time of the last press
    int clickCount = 0;
    Vector2 scrollDelta;
    bool useDragThreshold = true;
    bool dragging = false;
    InputButton button = InputButton::Left;

    // The cameras the current and the press hits were seen through (null: screen pixels).
    Camera* EnterEventCamera() const;
    Camera* PressEventCamera() const;

    bool IsPointerMoving() const { return delta.SqrMagnitude() > 0.0f; }
    bool IsScrolling() const { return scrollDelta.SqrMagnitude() > 0.0f; }
};

}  // namespace engine
