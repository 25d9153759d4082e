#pragma once

#include "engine/math/Bounds.h"
#include "engine/registry/CallbackList.h"
#include "engine/registry/EnumNames.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/UIBehaviour.h"
#include "engine/ui/events/EventHandlers.h"

namespace engine {

class TypeRegistry;
class Scrollbar;

// A content rectangle moved inside a viewport by dragging and the scroll wheel. Past the edges it springs back
// (Elastic), stops (Clamped) or goes on (Unrestricted); let go, it glides on and slows down (inertia). Scrollbars,
// when given, show and set the position. The wheel handling is virtual, so a derived view can replace it.
class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IEndDragHandler,
                   public IDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType : int { Unrestricted = 0, Elastic = 1, Clamped = 2 };
    static constexpr EnumName<MovementType> MOVEMENT_TYPE_NAMES[] = {{MovementType::Unrestricted, "Unrestricted"},
                                                                     {MovementType::Elastic, "Elastic"},
                                                                     {MovementType::Clamped, "Clamped"}};
    using ScrollRectEvent = CallbackList1<Vector2>;

    Ref<RectTransform> content;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    // Seconds (about) the content takes to spring back.
    float elasticity = 0.1f;
    bool inertia = true;
    // The share of the speed kept after a second.
    float decelerationRate = 0.135f;
    // Units moved per wheel step.
    float scrollSensitivity = 1.0f;
    // The visible window; the scroll rect's own rectangle when none.
    Ref<RectTransform> viewport;
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;
    ScrollRectEvent onValueChanged;

    Vector2 Velocity() const { return velocity; }
    void SetVelocity(Vector2 v) { velocity = v; }
    // 0..1 on each axis: 0 shows the left or bottom end of the content, 1 the right or top end.
    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 value);
    float HorizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }
    void StopMovement() { velocity = Vector2::Zero(); }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

protected:
    RectTransform* ViewRect() const;
    void SetContentAnchoredPosition(Vector2 position);
    void UpdateBounds();
    // How far the content must move (after moving it by delta) to fill the view again.
    Vector2 CalculateOffset(Vector2 delta) const;
    // Resistance past the edge: the further out, the less a drag moves the content.
    static float RubberDelta(float overStretching, float viewSize);

private:
    void SetNormalizedPosition(float value, int axis);
    Bounds GetBounds() const;
    void UpdateScrollbars(Vector2 offset);
    void UpdatePrevData();

    Bounds contentBounds;
    Bounds viewBounds;
    Vector2 velocity;
    Vector2 pointerStartLocalCursor;
    Vector2 contentStartPosition;
    bool dragging = false;
    bool scrolling = false;
    Vector2 prevPosition;
    Bounds prevContentBounds;
    Bounds prevViewBounds;
    // The scrollbar values last shown; a different value was set by the player.
    Vector2 shownScrollbarValue{-1.0f, -1.0f};
    // Scrollbars and listeners hear the position at the first frame after enabling.
    bool refresh = true;

public:
    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
