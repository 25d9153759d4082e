/*
 * Keeps a number within a range, draws it by moving anchors and changes it from pointer input.
 * Pointer positions become a fraction of the container's length, then a value in the range, and
 * end in Set, which clamps, stores, redraws and notifies in that order. Redrawing goes the other
 * way, from the value to a fraction to the anchors of the fill and the handle.
 */
#include "engine/ui/controls/Slider.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransformUtility.h"

namespace engine {

namespace {
RectTransform* Container(const Ref<RectTransform>& rect) { return rect ? rect->ParentRect() : nullptr; }
// Returns a reference, so the anchor code below can assign through it as well as read.
float& SliderAxis(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

// With a range of 0 to 10 and whole numbers, 12.4 is clamped to 10 and 2.5 is rounded to 3, since
// std::round takes halves away from zero.
float Slider::ClampValue(float input) const {
    float v = Mathf::Clamp(input, minValue, maxValue);
    if (wholeNumbers) v = std::round(v);
    return v;
}

float Slider::Value() const { return wholeNumbers ? std::round(m_Value) : m_Value; }

float Slider::NormalizedValue() const {
    // An empty range has no fraction to compute and would divide by zero, so it counts as 0.
    if (Mathf::Approximately(minValue, maxValue)) return 0.0f;
    return Mathf::InverseLerp(minValue, maxValue, Value());
}

// The inverse of NormalizedValue: in a range of 10 to 30, 0.25 gives 15. It goes through SetValue,
// so listeners are told.
void Slider::SetNormalizedValue(float value) { SetValue(minValue + (maxValue - minValue) * Mathf::Clamp01(value)); }

void Slider::OnEnable() {
    AxisSelectable::OnEnable();
    // The stored value may have been written without Set, so it is brought into range here,
    // silently. Set returns early when nothing changes, hence the separate redraw.
    Set(m_Value, false);
    UpdateVisuals();
}

void Slider::OnRectTransformDimensionsChange() {
    if (IsActive()) UpdateVisuals();
}

void Slider::Set(float input, bool sendCallback) {
    const float num = ClampValue(input);
    // An unchanged value neither redraws nor notifies, which also ends the recursion when a
    // listener sets the same value again.
    if (m_Value == num) return;
    // Stored before the redraw, which reads it back, and before the callback, so listeners see the
    // new value and visuals.
    m_Value = num;
    UpdateVisuals();
    if (sendCallback) onValueChanged.Invoke(num);
}

void Slider::UpdateVisuals() {
    const int axis = Axis();
    const float n = NormalizedValue();
    if (RectTransform* fill = fillRect.Get(); fill && Container(fillRect)) {
        Vector2 anchorMin = Vector2::Zero();
        Vector2 anchorMax = Vector2::One();
        auto* image = fill->GetGameObject()->GetComponent<Image>();
        if (image && image->GetType() == Image::Type::Filled) {
            image->SetFillAmount(n);
        } else if (ReverseValue()) {
            // Only one anchor moves, so the fill grows from its starting end. At 0.25 it spans 0
            // to 0.25 of the container, or 0.75 to 1 when reversed.
            SliderAxis(anchorMin, axis) = 1.0f - n;
        } else {
            SliderAxis(anchorMax, axis) = n;
        }
        fill->SetAnchorMin(anchorMin);
        fill->SetAnchorMax(anchorMax);
    }
    if (RectTransform* handle = handleRect.Get(); handle && Container(handleRect)) {
        Vector2 anchorMin = Vector2::Zero();
        Vector2 anchorMax = Vector2::One();
        // Equal anchors along the axis pin the handle to one point, while across the axis it still
        // stretches with the container.
        SliderAxis(anchorMin, axis) = SliderAxis(anchorMax, axis) = ReverseValue() ? 1.0f - n : n;
        handle->SetAnchorMin(anchorMin);
        handle->SetAnchorMax(anchorMax);
    }
}

bool Slider::MayDrag(const PointerEventData& eventData) const {
    return IsActive() && IsInteractable() && eventData.button == PointerEventData::InputButton::Left;
}

void Slider::UpdateDrag(const PointerEventData& eventData, const Camera* camera) {
    RectTransform* clickRect = Container(handleRect);
    if (!clickRect) clickRect = Container(fillRect);
    if (!clickRect) return;
    const Rect r = clickRect->GetRect();
    const int axis = Axis();
    const float size = axis == 0 ? r.width : r.height;
    if (size <= 0.0f) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(clickRect, eventData.position, camera, local)) return;
    // Measured from the rectangle's minimum corner, less the grab offset. In a container 200 wide
    // with r.x at -100, a local x of -50 gives 50 and so 0.25; with a grab offset of 5 it gives
    // 0.225.
    local = local - Vector2(r.x, r.y) - offset;
    const float value = Mathf::Clamp01(SliderAxis(local, axis) / size);
    SetNormalizedValue(ReverseValue() ? 1.0f - value : value);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    if (!MayDrag(eventData)) return;
    AxisSelectable::OnPointerDown(eventData);
    // Cleared on each accepted press, or the offset of an earlier grab would shift a press on the
    // track.
    offset = Vector2::Zero();
    RectTransform* handle = handleRect.Get();
    if (handle &&
        RectTransformUtility::RectangleContainsScreenPoint(handle, eventData.position, eventData.EnterEventCamera())) {
        // Grabbing the handle keeps it where it was grabbed instead of jumping its centre to the pointer.
        Vector2 local;
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(handle, eventData.position,
                                                                     eventData.PressEventCamera(), local))
            offset = local;
    } else {
        UpdateDrag(eventData, eventData.PressEventCamera());
    }
}

void Slider::OnDrag(PointerEventData& eventData) {
    // Tested again on each drag event, so a slider that stops being interactable mid-drag stops
    // following the pointer.
    if (MayDrag(eventData)) UpdateDrag(eventData, eventData.PressEventCamera());
}

// Without the threshold the value follows from the first small movement.
void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void Slider::RegisterType(TypeRegistry& registry) {
    registry.Enum<Direction>("Slider.Direction", DIRECTION_NAMES);
    registry.Register<Slider, AxisSelectable>("Slider")
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("direction", &Slider::direction)
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("value", &Slider::m_Value)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Method("SetValue", &Slider::SetValue);
}

}  // namespace engine
