#pragma once

#include "engine/registry/CallbackList.h"
#include "engine/registry/EnumNames.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/controls/AxisSelectable.h"

namespace engine {

class TypeRegistry;

// A handle that slides along its container: `size` is the handle's share of the length and `value` (0..1) where
// it sits; dragging the handle or pressing the track moves it. A scroll rect can drive it and listen to it.
class Scrollbar : public AxisSelectable,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IInitializePotentialDragHandler {
public:
    enum class Direction : int { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
    static constexpr EnumName<Direction> DIRECTION_NAMES[] = {{Direction::LeftToRight, "LeftToRight"},
                                                              {Direction::RightToLeft, "RightToLeft"},
                                                              {Direction::BottomToTop, "BottomToTop"},
                                                              {Direction::TopToBottom, "TopToBottom"}};
    using ScrollEvent = CallbackList1<float>;

    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    // 0 for a continuous value, else the number of positions it snaps to.
    int numberOfSteps = 0;
    ScrollEvent onValueChanged;
    float m_Value = 0.0f;
    float m_Size = 0.2f;

    float Value() const;
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float Size() const { return m_Size; }
    void SetSize(float size);

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;

    void OnEnable() override;

protected:
    int ValueAxis() const override { return Axis(); }
    void StepValue(int steps) override { Set(Value() + steps * (ReverseValue() ? -StepSize() : StepSize()), true); }

private:
    int Axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }
    bool ReverseValue() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
    float StepSize() const { return numberOfSteps > 1 ? 1.0f / (numberOfSteps - 1) : 0.1f; }
    void Set(float value, bool sendCallback);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData);
    bool MayDrag(const PointerEventData& eventData) const;

    Vector2 offset;

public:
    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
