/*
 * Moves a content rectangle within a view and keeps its speed and scrollbars in step with it. Drag
 * and wheel handlers write the anchored position at once; LateUpdate then takes in scrollbar
 * changes, applies spring or glide, measures the drag speed, and updates scrollbars and listeners
 * if something changed. The edge arithmetic uses contentBounds and viewBounds, both in the view's
 * local space, so UpdateBounds has to run after a move before they are read. The prev fields serve
 * both the change check and the speed measurement.
 */
#include "engine/ui/controls/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/RectTransformUtility.h"
#include "engine/ui/controls/Scrollbar.h"

namespace engine {

namespace {
float& AxisOf(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float AxisOf(const Vector3& v, int axis) { return axis == 0 ? v.x : v.y; }
bool SameBounds(const Bounds& a, const Bounds& b) { return a.center == b.center && a.extents == b.extents; }
}  // namespace

RectTransform* ScrollRect::ViewRect() const { return viewport ? viewport.Get() : GetRectTransform(); }

void ScrollRect::OnEnable() {
    UIBehaviour::OnEnable();
    UpdateBounds();
    UpdatePrevData();
    refresh = true;
}

// Speed and drag state are dropped, so the next enabling starts at rest and OnDrag ignores a drag
// that was under way.
void ScrollRect::OnDisable() {
    dragging = false;
    scrolling = false;
    velocity = Vector2::Zero();
    UIBehaviour::OnDisable();
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    const Vector2 current = c->AnchoredPosition();
    // An axis that is switched off keeps its present coordinate, which stops drag, wheel and
    // inertia from moving it.
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position != current) {
        c->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

// Boxes the content's world corners in the view's local space, so scale and rotation between the
// two are accounted for.
Bounds ScrollRect::GetBounds() const {
    RectTransform* c = content.Get();
    RectTransform* view = ViewRect();
    if (!c || !view) return Bounds();
    const auto corners = c->GetWorldCorners();
    const Matrix4x4 toView = view->WorldToLocalMatrix();
    Vector3 lo(std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
    Vector3 hi = -lo;
    for (const Vector3& corner : corners) {
        const Vector3 p = toView.MultiplyPoint3x4(corner);
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
    }
    Bounds b;
    b.SetMinMax(lo, hi);
    return b;
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = ViewRect();
    if (!view) return;
    const Rect r = view->GetRect();
    viewBounds = Bounds(Vector3(r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0.0f), Vector3(r.width, r.height, 0.0f));
    contentBounds = GetBounds();
    RectTransform* c = content.Get();
    if (!c) return;
    // Content smaller than the view is treated as filling it, placed by its pivot.
    Vector3 size = contentBounds.Size();
    Vector3 centre = contentBounds.center;
    const Vector3 excess = viewBounds.Size() - size;
    // Content 60 wide in a view of 100 has an excess of 40. With a pivot x of 0 the centre moves
    // by +20 and the width becomes 100, so the left edge stays and the added width lies on the
    // right.
    if (excess.x > 0.0f) {
        centre.x -= excess.x * (c->Pivot().x - 0.5f);
        size.x = viewBounds.Size().x;
    }
    if (excess.y > 0.0f) {
        centre.y -= excess.y * (c->Pivot().y - 0.5f);
        size.y = viewBounds.Size().y;
    }
    contentBounds.center = centre;
    contentBounds.SetSize(size);
}

// Shifts the content's edges by delta, then closes a gap at one edge per axis: for a view from 0
// to 100 and shifted content from 10 to 210, offset.x is -10. One edge is enough because
// UpdateBounds makes the content at least as large as the view.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Vector3 lo = contentBounds.Min();
    Vector3 hi = contentBounds.Max();
    const Vector3 vlo = viewBounds.Min();
    const Vector3 vhi = viewBounds.Max();
    if (horizontal) {
        lo.x += delta.x;
        hi.x += delta.x;
        if (lo.x > vlo.x) offset.x = vlo.x - lo.x;
        else if (hi.x < vhi.x) offset.x = vhi.x - hi.x;
    }
    if (vertical) {
        lo.y += delta.y;
        hi.y += delta.y;
        if (hi.y < vhi.y) offset.y = vhi.y - hi.y;
        else if (lo.y > vlo.y) offset.y = vlo.y - lo.y;
    }
    return offset;
}

// Grows toward viewSize as a limit and keeps the input's sign. For 100 units over a view of 200,
// 100 * 0.55 / 200 is 0.275 and 1 - 1 / 1.275 about 0.216, giving about 43.
float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           Mathf::Sign(overStretching);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    velocity = Vector2::Zero();
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !IsActive() || !content) return;
    UpdateBounds();
    pointerStartLocalCursor = Vector2::Zero();
    RectTransformUtility::ScreenPointToLocalPointInRectangle(ViewRect(), eventData.position,
                                                             eventData.PressEventCamera(), pointerStartLocalCursor);
    contentStartPosition = content->AnchoredPosition();
    dragging = true;
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    dragging = false;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging || eventData.button != PointerEventData::InputButton::Left || !IsActive() || !content) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(ViewRect(), eventData.position,
                                                                  eventData.PressEventCamera(), local))
        return;
    UpdateBounds();
    // Measured from the start of the drag, not from the last event, so edge corrections do not add
    // up and the content stays tied to the pointer.
    Vector2 position = contentStartPosition + (local - pointerStartLocalCursor);
    const Vector2 offset = CalculateOffset(position - content->AnchoredPosition());
    position += offset;
    // The offset has put position back at the edge; subtracting its RubberDelta lets the content
    // pass by less. Dragged 100 too far in a view of 200, it ends about 43 past the edge.
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, viewBounds.Size().x);
        if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, viewBounds.Size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!IsActive() || !content) return;
    UpdateBounds();
    Vector2 delta = eventData.scrollDelta;
    // The wheel turned up shows what lies above: the content goes down.
    delta.y *= -1.0f;
    if (vertical && !horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0.0f;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0.0f;
    }
    if (eventData.IsScrolling()) scrolling = true;
    Vector2 position = content->AnchoredPosition() + delta * scrollSensitivity;
    // Only Clamped is corrected here; Elastic may pass the edge, and LateUpdate brings it back.
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->AnchoredPosition());
    SetContentAnchoredPosition(position);
    UpdateBounds();
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    UpdateBounds();
    // A scrollbar moved by the player (its value is no longer the one last shown) sets the position.
    // A scrollbar that has shown nothing yet (just given) is shown the position instead.
    if (Scrollbar* h = horizontalScrollbar.Get()) {
        if (shownScrollbarValue.x < 0.0f) refresh = true;
        else if (h->Value() != shownScrollbarValue.x) SetHorizontalNormalizedPosition(h->Value());
    }
    if (Scrollbar* v = verticalScrollbar.Get()) {
        if (shownScrollbarValue.y < 0.0f) refresh = true;
        else if (v->Value() != shownScrollbarValue.y) SetVerticalNormalizedPosition(v->Value());
    }
    const float deltaTime = Time::UnscaledDeltaTime();
    Vector2 offset = CalculateOffset(Vector2::Zero());
    if (deltaTime > 0.0f && !dragging && (offset != Vector2::Zero() || velocity != Vector2::Zero())) {
        Vector2 position = c->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && AxisOf(offset, axis) != 0.0f) {
                float speed = AxisOf(velocity, axis);
                float smoothTime = elasticity;
                // In a frame with wheel input the spring is three times slower, so it works less
                // against the scrolling.
                if (scrolling) smoothTime *= 3.0f;
                const float current = AxisOf(position, axis);
                // The target is the position that closes the gap. SmoothDamp reads and updates
                // speed, so a glide that passes the edge carries its speed into the spring.
                AxisOf(position, axis) = Mathf::SmoothDamp(current, current + AxisOf(offset, axis), speed, smoothTime,
                                                           std::numeric_limits<float>::infinity(), deltaTime);
                if (std::fabs(speed) < 1.0f) speed = 0.0f;
                AxisOf(velocity, axis) = speed;
            } else if (inertia) {
                float& v = AxisOf(velocity, axis);
                // The power of deltaTime makes the slowdown independent of the frame rate: at
                // 0.135, half a second leaves about 37% of the speed. Speeds below 1 unit per
                // second become zero, so that the glide ends.
                v *= std::pow(decelerationRate, deltaTime);
                if (std::fabs(v) < 1.0f) v = 0.0f;
                AxisOf(position, axis) += v * deltaTime;
            } else {
                AxisOf(velocity, axis) = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped) {
            offset = CalculateOffset(position - c->AnchoredPosition());
            position += offset;
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging && inertia && deltaTime > 0.0f) {
        // Needs the position from before this frame's movement, so it comes before UpdatePrevData.
        // The blend evens out jerky pointer movement: a frame of 0.02 s takes in 20% of the new
        // speed. The content glides on with the result after release.
        const Vector2 newVelocity = (c->AnchoredPosition() - prevPosition) / deltaTime;
        const float t = Mathf::Clamp01(deltaTime * 10.0f);
        velocity = velocity + (newVelocity - velocity) * t;
    }
    if (refresh || !SameBounds(viewBounds, prevViewBounds) || !SameBounds(contentBounds, prevContentBounds) ||
        c->AnchoredPosition() != prevPosition) {
        refresh = false;
        UpdateScrollbars(offset);
        onValueChanged.Invoke(NormalizedPosition());
        UpdatePrevData();
    }
    scrolling = false;
}

void ScrollRect::UpdatePrevData() {
    prevPosition = content ? content->AnchoredPosition() : Vector2::Zero();
    prevViewBounds = viewBounds;
    prevContentBounds = contentBounds;
}

void ScrollRect::UpdateScrollbars(Vector2 offset) {
    if (Scrollbar* h = horizontalScrollbar.Get()) {
        const float cs = contentBounds.Size().x;
        // The handle shows the visible share of the content and shrinks past an edge: a view of
        // 100, content of 400 and offset of 20 give 80 / 400 = 0.2 instead of 0.25.
        h->SetSize(cs > 0.0f ? Mathf::Clamp01((viewBounds.Size().x - std::fabs(offset.x)) / cs) : 1.0f);
        h->SetValueWithoutNotify(HorizontalNormalizedPosition());
        // Read back because Value() may round to the bar's steps; keeping the unrounded position
        // would look like a change by the player in the next LateUpdate.
        shownScrollbarValue.x = h->Value();
    }
    if (Scrollbar* v = verticalScrollbar.Get()) {
        const float cs = contentBounds.Size().y;
        v->SetSize(cs > 0.0f ? Mathf::Clamp01((viewBounds.Size().y - std::fabs(offset.y)) / cs) : 1.0f);
        v->SetValueWithoutNotify(VerticalNormalizedPosition());
        shownScrollbarValue.y = v->Value();
    }
}

// Content from -100 to 300 in a view from 0 to 100 hides 300, of which 100 lies to the left,
// giving about 0.33. Past an edge the result leaves 0..1. With nothing hidden it is 0 or 1,
// without dividing.
float ScrollRect::HorizontalNormalizedPosition() const {
    const float hidden = contentBounds.Size().x - viewBounds.Size().x;
    if (hidden <= 0.0f) return viewBounds.Min().x > contentBounds.Min().x ? 1.0f : 0.0f;
    return (viewBounds.Min().x - contentBounds.Min().x) / hidden;
}

float ScrollRect::VerticalNormalizedPosition() const {
    const float hidden = contentBounds.Size().y - viewBounds.Size().y;
    if (hidden <= 0.0f) return viewBounds.Min().y > contentBounds.Min().y ? 1.0f : 0.0f;
    return (viewBounds.Min().y - contentBounds.Min().y) / hidden;
}

Vector2 ScrollRect::NormalizedPosition() const {
    return Vector2(HorizontalNormalizedPosition(), VerticalNormalizedPosition());
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content.Get();
    if (!c) return;
    UpdateBounds();
    const float hidden = AxisOf(contentBounds.Size(), axis) - AxisOf(viewBounds.Size(), axis);
    // Where the content's lower edge has to be: with the view starting at 0, 300 hidden and a
    // value of 0.5, that is -150. The distance from the present edge is then added to the anchored
    // position.
    const float contentMin = AxisOf(viewBounds.Min(), axis) - value * hidden;
    Vector2 position = c->AnchoredPosition();
    const float target = AxisOf(position, axis) + contentMin - AxisOf(contentBounds.Min(), axis);
    if (std::fabs(AxisOf(position, axis) - target) > 0.01f) {
        AxisOf(position, axis) = target;
        // Written directly, so it also moves an axis whose horizontal or vertical flag is off.
        c->SetAnchoredPosition(position);
        AxisOf(velocity, axis) = 0.0f;
        UpdateBounds();
    }
}

void ScrollRect::RegisterType(TypeRegistry& registry) {
    registry.Enum<MovementType>("ScrollRect.MovementType", MOVEMENT_TYPE_NAMES);
    registry.Register<ScrollRect, UIBehaviour>("ScrollRect")
        .Field("content", &ScrollRect::content)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontalScrollbar", &ScrollRect::horizontalScrollbar)
        .Field("verticalScrollbar", &ScrollRect::verticalScrollbar)
        .Field("onValueChanged", &ScrollRect::onValueChanged)
        .Method("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition)
        .Method("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition)
        .Method("StopMovement", &ScrollRect::StopMovement);
}

}  // namespace engine
