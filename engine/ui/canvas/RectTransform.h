#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class TypeRegistry;

// The transform of a UI element: a rectangle placed relative to its parent's rectangle.
//
// `anchorMin` and `anchorMax` are fractions of the parent's rectangle; the element's edges sit `sizeDelta` apart
// beyond the anchors' distance, and its `pivot` (a fraction of its own rectangle) sits `anchoredPosition` away from
// the point of the anchors' box that the pivot names. The local position follows from these and is written by
// the rect transform; a local position written from outside (or a parent change that kept the world pose) is
// taken back into `anchoredPosition` at the next read.
class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    RectTransform();

    Vector2 AnchorMin() const { return anchorMin_; }
    void SetAnchorMin(const Vector2& v);
    Vector2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMax(const Vector2& v);
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(const Vector2& v);
    Vector2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(const Vector2& v);
    Vector2 Pivot() const { return pivot_; }
    void SetPivot(const Vector2& v);
    // The lower-left and upper-right corners relative to the anchors.
    Vector2 OffsetMin() const;
    void SetOffsetMin(const Vector2& v);
    Vector2 OffsetMax() const;
    void SetOffsetMax(const Vector2& v);

    // The rectangle in local space (the pivot at the origin).
    Rect GetRect() const;
    // Lower left, upper left, upper right, lower right, in local space and in world space.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;
    void GetWorldCorners(Vector3 (&corners)[4]) const;

    // Sets the size along an axis while keeping the anchors where they are.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the rectangle to one edge of the parent, `inset` away from it, `size` long across that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The parent's rect transform, or null.
    RectTransform* ParentRect() const;

    // Raised after the rectangle changed size or pivot (the object's UI components hear it first).
    Event<> dimensionsChanged;

    // Changes whenever this rectangle's size or pivot changes.
    uint64_t RectVersion() const { return rectVersion_; }

private:
    friend class UiSystem;
    // The UI system's hand-off: re-places this rectangle if its parent or its parent's rectangle changed, then
    // the same for the subtree (the canvas update's walk).
    void InternalRefreshTree();
    void Apply(bool keepLocal);
    void EnsureFresh() const;
    bool IsStale() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100.0f, 100.0f};
    Vector2 pivot_{0.5f, 0.5f};
    Rect rect_;
    uint64_t rectVersion_ = 0;
    const Transform* seenParent_ = nullptr;
    uint64_t seenParentVersion_ = 0;
    Vector2 lastWritten_;
    bool synced_ = false;
    bool applying_ = false;

public:
    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
