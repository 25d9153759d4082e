/*
 * Maps a value from 0 to 1 to a handle's place on its track, and pointer input back to a value. A
 * drag, or a press beside the handle, goes through UpdateDrag, which turns the pointer's place in
 * the handle's parent into a value for Set; Set clamps and stores it, moves the handle by its
 * anchors and tells the listeners. The offset from the handle's centre to the grabbed point is set
 * before UpdateDrag reads it.
 */
#include "engine/ui/controls/Scrollbar.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/ui/canvas/RectTransformUtility.h"

namespace engine {

namespace {
float& ScrollbarAxis(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

float Scrollbar::Value() const {
    float v = m_Value;
    // With 5 steps, 0.3 becomes round(1.2) / 4 = 0.25. Only the returned value is rounded; m_Value
    // keeps the raw input. Counts of 0 or 1 leave the value continuous and avoid a division by
    // zero.
    if (numberOfSteps > 1) v = std::round(v * (numberOfSteps - 1)) / (numberOfSteps - 1);
    return v;
}

void Scrollbar::Set(float input, bool sendCallback) {
    const float old = m_Value;
    m_Value = Mathf::Clamp01(input);
    if (old == Value() && old == m_Value) return;
    UpdateVisuals();
    if (sendCallback) onValueChanged.Invoke(Value());
}

void Scrollbar::SetSize(float size) {
    const float clamped = Mathf::Clamp01(size);
    if (clamped == m_Size) return;
    m_Size = clamped;
    UpdateVisuals();
}

void Scrollbar::OnEnable() {
    AxisSelectable::OnEnable();
    // The field is registered directly and can be filled without Set, so its range is enforced
    // here.
    m_Value = Mathf::Clamp01(m_Value);
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect.Get();
    if (!handle || !handle->ParentRect()) return;
    const int axis = Axis();
    Vector2 anchorMin = Vector2::Zero();
    Vector2 anchorMax = Vector2::One();
    // The handle can travel only the part of the track it does not cover. Size 0.25 and value 0.2
    // give a movement of 0.15 and anchors 0.15 to 0.40, or 0.60 to 0.85 when reversed.
    const float movement = Mathf::Clamp01(Value()) * (1.0f - m_Size);
    if (ReverseValue()) {
        ScrollbarAxis(anchorMin, axis) = 1.0f - movement - m_Size;
        ScrollbarAxis(anchorMax, axis) = 1.0f - movement;
    } else {
        ScrollbarAxis(anchorMin, axis) = movement;
        ScrollbarAxis(anchorMax, axis) = movement + m_Size;
    }
    handle->SetAnchorMin(anchorMin);
    handle->SetAnchorMax(anchorMax);
}

bool Scrollbar::MayDrag(const PointerEventData& eventData) const {
    return IsActive() && IsInteractable() && eventData.button == PointerEventData::InputButton::Left;
}

void Scrollbar::UpdateDrag(const PointerEventData& eventData) {
    RectTransform* container = handleRect ? handleRect->ParentRect() : nullptr;
    if (!container) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(container, eventData.position,
                                                                  eventData.PressEventCamera(), local))
        return;
    const Rect r = container->GetRect();
    const int axis = Axis();
    const float length = axis == 0 ? r.width : r.height;
    const float remaining = length * (1.0f - m_Size);
    // A handle that fills its track has nowhere to go, and the division below needs a positive
    // length.
    if (remaining <= 0.0f) return;
    // Where the handle's lower corner goes: the pointer less where the handle was grabbed.
    Vector2 corner = local - offset - Vector2(r.x, r.y) -
                     Vector2(axis == 0 ? length * m_Size * 0.5f : 0.0f, axis == 1 ? length * m_Size * 0.5f : 0.0f);
    // On a track of 200 with size 0.25, 150 remain. A pointer 100 from the lower end with no
    // offset puts the corner at 75, so v is 0.5; Set clamps results beyond the ends.
    const float v = ScrollbarAxis(corner, axis) / remaining;
    Set(ReverseValue() ? 1.0f - v : v, true);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void Scrollbar::OnBeginDrag(PointerEventData& eventData) {
    if (!MayDrag(eventData) || !handleRect) return;
    offset = Vector2::Zero();
    Vector2 local;
    if (RectTransformUtility::RectangleContainsScreenPoint(handleRect.Get(), eventData.pressPosition,
                                                           eventData.EnterEventCamera()) &&
        RectTransformUtility::ScreenPointToLocalPointInRectangle(handleRect.Get(), eventData.pressPosition,
                                                                 eventData.PressEventCamera(), local)) {
        const Rect hr = handleRect->GetRect();
        // Keeps the grabbed point under the pointer; with a zero offset the handle would jump to
        // centre itself there.
        offset = local - Vector2(hr.x + hr.width * 0.5f, hr.y + hr.height * 0.5f);
    }
}

void Scrollbar::OnDrag(PointerEventData& eventData) {
    if (MayDrag(eventData)) UpdateDrag(eventData);
}

void Scrollbar::OnPointerDown(PointerEventData& eventData) {
    if (!MayDrag(eventData)) return;
    AxisSelectable::OnPointerDown(eventData);
    // A press on the track beside the handle jumps the handle there.
    if (handleRect && !RectTransformUtility::RectangleContainsScreenPoint(handleRect.Get(), eventData.position,
                                                                          eventData.EnterEventCamera())) {
        // An offset left from an earlier drag would put the handle beside the pressed point.
        offset = Vector2::Zero();
        UpdateDrag(eventData);
    }
}

void Scrollbar::RegisterType(TypeRegistry& registry) {
    registry.Enum<Direction>("Scrollbar.Direction", DIRECTION_NAMES);
    registry.Register<Scrollbar, AxisSelectable>("Scrollbar")
        .Field("handleRect", &Scrollbar::handleRect)
        .Field("direction", &Scrollbar::direction)
        .Field("value", &Scrollbar::m_Value)
        .Field("size", &Scrollbar::m_Size)
        .Field("numberOfSteps", &Scrollbar::numberOfSteps)
        .Field("onValueChanged", &Scrollbar::onValueChanged)
        .Method("SetValue", &Scrollbar::SetValue);
}

}  // namespace engine
