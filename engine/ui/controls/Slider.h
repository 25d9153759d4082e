#pragma once

#include "engine/registry/CallbackList.h"
#include "engine/registry/EnumNames.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/controls/AxisSelectable.h"

namespace engine {

class TypeRegistry;

// A value between a minimum and a maximum, set by dragging along the slider (or pressing anywhere on it) and
// stepped by moves along its axis (a tenth of the range, or 1 for whole numbers). The fill rectangle stretches to
// the value and the handle sits at it.
class Slider : public AxisSelectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction : int { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
    static constexpr EnumName<Direction> DIRECTION_NAMES[] = {{Direction::LeftToRight, "LeftToRight"},
                                                              {Direction::RightToLeft, "RightToLeft"},
                                                              {Direction::BottomToTop, "BottomToTop"},
                                                              {Direction::TopToBottom, "TopToBottom"}};
    using SliderEvent = CallbackList1<float>;

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    SliderEvent onValueChanged;
    // The value in scene data; read through Value.
    float m_Value = 0.0f;

    float Value() const;
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float NormalizedValue() const;
    void SetNormalizedValue(float value);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

    void OnEnable() override;
    void OnRectTransformDimensionsChange() override;

protected:
    int ValueAxis() const override { return Axis(); }
    void StepValue(int steps) override { Set(Value() + steps * (ReverseValue() ? -StepSize() : StepSize()), true); }

private:
    int Axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }
    bool ReverseValue() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
    float StepSize() const { return wholeNumbers ? 1.0f : (maxValue - minValue) * 0.1f; }
    float ClampValue(float input) const;
    bool MayDrag(const PointerEventData& eventData) const;
    void Set(float value, bool sendCallback);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData, const Camera* camera);

    Vector2 offset;

public:
    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
