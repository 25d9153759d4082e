#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/ui/events/BaseInputModule.h"
#include "engine/ui/events/PointerEventData.h"

namespace engine {

class TypeRegistry;

// The pointer half of an input module: pointer records per mouse button and finger, and the steps every pointer
// goes through (enter and exit, press and release with clicks and their count, drag past a threshold).
class PointerInputModule : public BaseInputModule {
public:
    static constexpr int MOUSE_LEFT_ID = -1;
    static constexpr int MOUSE_RIGHT_ID = -2;
    static constexpr int MOUSE_MIDDLE_ID = -3;
    // Presses of one object closer together than this (unscaled seconds) count up the click count.
    static constexpr float CLICK_INTERVAL = 0.3f;

    struct ButtonState {
        PointerEventData::InputButton button = PointerEventData::InputButton::Left;
        PointerEventData::FramePressState buttonState = PointerEventData::FramePressState::NotChanged;
        PointerEventData* buttonData = nullptr;

        bool PressedThisFrame() const {
            return buttonState == PointerEventData::FramePressState::Pressed ||
                   buttonState == PointerEventData::FramePressState::PressedAndReleased;
        }
        bool ReleasedThisFrame() const {
            return buttonState == PointerEventData::FramePressState::Released ||
                   buttonState == PointerEventData::FramePressState::PressedAndReleased;
        }
    };
    // The three mouse buttons of one frame, left first.
    struct MouseState {
        ButtonState buttons[3];
        bool AnyPressesThisFrame() const;
        bool AnyReleasesThisFrame() const;
        const ButtonState& Left() const { return buttons[0]; }
        const ButtonState& Right() const { return buttons[1]; }
        const ButtonState& Middle() const { return buttons[2]; }
    };

    bool IsPointerOverGameObject(int pointerId) override;

    // The record of a pointer, or null.
    PointerEventData* GetLastPointerEventData(int pointerId) const;

protected:
    // Makes the record when asked to; true when it was made now.
    bool GetPointerData(int id, PointerEventData*& data, bool create);
    void RemovePointerData(int id);
    // The mouse this frame: position, movement, wheel, what lies under it, and each button's edges.
    const MouseState& GetMousePointerEventData();
    PointerEventData* GetTouchPointerEventData(const Touch& touch, bool& pressed, bool& released);

    void ProcessMove(PointerEventData& pointerEvent);
    void ProcessDrag(PointerEventData& pointerEvent);
    // A turned wheel scrolls the nearest scroll handler above what the pointer is over.
    void ProcessScroll(PointerEventData& pointerEvent);
    // Exit for every pointer, records dropped, selection cleared.
    void ClearSelection();
    void DeselectIfSelectionChanged(GameObject* currentOverGo, BaseEventData& pointerEvent);

    // The press steps: eligibility, press records, pointer down up the hierarchy (else the click handler above),
    // the click count, the drag candidate and its initialise-potential-drag.
    void PressPointer(PointerEventData& pointerEvent, GameObject* currentOverGo);
    // The release steps: pointer up, click when released over what was pressed, else drop; drag ended; enter and
    // exit brought up to date. `dropNeedsDrag`: drop and end-drag only after a drag really began.
    void ReleasePointer(PointerEventData& pointerEvent, GameObject* currentOverGo, bool dropNeedsDrag);

    static PointerEventData::FramePressState StateForMouseButton(int button);
    static bool ShouldStartDrag(Vector2 pressPos, Vector2 currentPos, float threshold, bool useDragThreshold);

    std::map<int, std::unique_ptr<PointerEventData>> pointerData;

private:
    std::vector<RaycastResult> raycastResultCache;
    MouseState mouseState;

public:
    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
