/*
 * Derives an element's local position and rectangle from its anchors, pivot, anchored position and
 * size delta inside the parent's rectangle. Setters bring the state up to date with EnsureFresh,
 * change a value and run Apply, which computes both results, tells the object's UI behaviours and,
 * if the rectangle changed, refreshes the children. EnsureFresh also runs before derived values
 * are read and uses IsStale to find out whether the parent, its rectangle or the local position
 * has changed since the last Apply. The applying_ flag stops the two from re-entering while
 * results are half written.
 */
#include "engine/ui/canvas/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/ui/canvas/UIBehaviour.h"

namespace engine {
namespace {

// One counter serves all rectangles, so a new version differs from those given out before.
uint64_t g_nextRectVersion = 1;

bool Same(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

}  // namespace

RectTransform::RectTransform() = default;

void RectTransform::SetAnchorMin(const Vector2& v) {
    // Must come before the write: a local position set from outside is first taken into
    // anchoredPosition_, or Apply(false) would overwrite it. The other setters keep the same
    // order.
    EnsureFresh();
    anchorMin_ = v;
    Apply(false);
}

void RectTransform::SetAnchorMax(const Vector2& v) {
    EnsureFresh();
    anchorMax_ = v;
    Apply(false);
}

Vector2 RectTransform::AnchoredPosition() const {
    EnsureFresh();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(const Vector2& v) {
    EnsureFresh();
    anchoredPosition_ = v;
    Apply(false);
}

void RectTransform::SetSizeDelta(const Vector2& v) {
    EnsureFresh();
    sizeDelta_ = v;
    Apply(false);
}

void RectTransform::SetPivot(const Vector2& v) {
    EnsureFresh();
    pivot_ = v;
    Apply(false);
}

Vector2 RectTransform::OffsetMin() const {
    EnsureFresh();
    return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_);
}

void RectTransform::SetOffsetMin(const Vector2& v) {
    // Moves the lower left corner and leaves the upper right. With size delta 100, position 0 and
    // pivot 0.5, going from -50 to -30 gives size delta 80 and position 10, and OffsetMax stays
    // 50.
    const Vector2 offset = v - OffsetMin();
    sizeDelta_ -= offset;
    anchoredPosition_ += Vector2::Scale(offset, Vector2::One() - pivot_);
    Apply(false);
}

Vector2 RectTransform::OffsetMax() const {
    EnsureFresh();
    return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::One() - pivot_);
}

void RectTransform::SetOffsetMax(const Vector2& v) {
    const Vector2 offset = v - OffsetMax();
    sizeDelta_ += offset;
    anchoredPosition_ += Vector2::Scale(offset, pivot_);
    Apply(false);
}

Rect RectTransform::GetRect() const {
    EnsureFresh();
    return rect_;
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = GetRect();
    return {Vector3(r.XMin(), r.YMin(), 0.0f), Vector3(r.XMin(), r.YMax(), 0.0f), Vector3(r.XMax(), r.YMax(), 0.0f),
            Vector3(r.XMax(), r.YMin(), 0.0f)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    std::array<Vector3, 4> corners = GetLocalCorners();
    // Read after GetLocalCorners, whose refresh may move the local position this matrix depends
    // on.
    const Matrix4x4& m = LocalToWorldMatrix();
    for (Vector3& c : corners) c = m.MultiplyPoint3x4(c);
    return corners;
}

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) const {
    const std::array<Vector3, 4> world = GetWorldCorners();
    for (int i = 0; i < 4; ++i) corners[i] = world[i];
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    EnsureFresh();
    const int i = static_cast<int>(axis);
    const RectTransform* parent = ParentRect();
    const float parentSize = parent ? parent->GetRect().Size()[i] : 0.0f;
    // The part of the size the anchors already give: in a parent of 400 with anchors 0 and 1, a
    // size of 300 needs a size delta of -100.
    const float span = parentSize * (anchorMax_[i] - anchorMin_[i]);
    if (i == 0) sizeDelta_.x = size - span;
    else sizeDelta_.y = size - span;
    Apply(false);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    EnsureFresh();
    const bool vertical = edge == Edge::Top || edge == Edge::Bottom;
    const bool far = edge == Edge::Top || edge == Edge::Right;
    const float anchor = far ? 1.0f : 0.0f;
    float& aMin = vertical ? anchorMin_.y : anchorMin_.x;
    float& aMax = vertical ? anchorMax_.y : anchorMax_.x;
    float& delta = vertical ? sizeDelta_.y : sizeDelta_.x;
    float& position = vertical ? anchoredPosition_.y : anchoredPosition_.x;
    const float pivot = vertical ? pivot_.y : pivot_.x;
    aMin = aMax = anchor;
    delta = size;
    // Far edges count inwards, hence the minus: Right with inset 10, size 100 and pivot 0.5 gives
    // -60, which puts the right side 10 inside the parent.
    position = far ? -inset - size * (1.0f - pivot) : inset + size * pivot;
    Apply(false);
}

RectTransform* RectTransform::ParentRect() const { return ComponentCast<RectTransform>(Parent()); }

bool RectTransform::IsStale() const {
    if (!synced_ || Parent() != seenParent_) return true;
    const Vector3 lp = LocalPosition();
    if (lp.x != lastWritten_.x || lp.y != lastWritten_.y) return true;
    const RectTransform* parent = ParentRect();
    if (!parent) return false;
    // Goes up the chain first, so the version compared next is current.
    parent->EnsureFresh();
    return parent->rectVersion_ != seenParentVersion_;
}

void RectTransform::EnsureFresh() const {
    if (applying_ || !IsStale()) return;
    auto* self = const_cast<RectTransform*>(this);
    const Vector3 lp = LocalPosition();
    // A local position written from outside is where the element now is.
    self->Apply(!synced_ || lp.x != lastWritten_.x || lp.y != lastWritten_.y);
}

void RectTransform::Apply(bool keepLocal) {
    if (applying_) return;
    applying_ = true;
    const RectTransform* parent = ParentRect();
    const Rect pr = parent ? parent->GetRect() : Rect();
    const Vector2 aMin = pr.Min() + Vector2::Scale(anchorMin_, pr.Size());
    const Vector2 aMax = pr.Min() + Vector2::Scale(anchorMax_, pr.Size());
    // A parent spanning -200 to 200 with anchors 0 and 1 and size delta -20 gives size 380; at
    // pivot 0.5 the reference is 0.
    const Vector2 size = aMax - aMin + sizeDelta_;
    const Vector2 reference = aMin + Vector2::Scale(aMax - aMin, pivot_);
    Vector3 lp = LocalPosition();
    // Solves for the anchored position and leaves the element in place; EnsureFresh asks for this
    // before the first Apply and after an outside write.
    if (keepLocal) anchoredPosition_ = Vector2(lp.x, lp.y) - reference;
    const Vector2 target = reference + anchoredPosition_;
    if (lp.x != target.x || lp.y != target.y) {
        lp.x = target.x;
        lp.y = target.y;
        SetLocalPosition(lp);
    }
    // Read back instead of using target, so IsStale compares with what the transform really holds.
    const Vector3 written = LocalPosition();
    lastWritten_ = {written.x, written.y};
    const bool parentChanged = synced_ && seenParent_ != Parent();
    seenParent_ = Parent();
    seenParentVersion_ = parent ? parent->rectVersion_ : 0;
    synced_ = true;
    // The pivot is the local origin, so size 100 with pivot 0.5 starts at -50.
    const Rect r(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
    const bool changed = !Same(r, rect_);
    rect_ = r;
    if (changed) rectVersion_ = g_nextRectVersion++;
    // Cleared before the callbacks, so a behaviour can set values here in turn; while the flag is
    // up Apply returns at once.
    applying_ = false;
    if (parentChanged && GetGameObject())
        for (auto& c : GetGameObject()->Components())
            if (auto* ui = ComponentCast<UIBehaviour>(c.get()); ui && !ui->IsDestroyRequested() && ui->HasAwoken())
                ui->OnTransformParentChanged();
    // A move alone ends here: the rectangle is relative to the pivot, and children follow through
    // the transform hierarchy.
    if (!changed) return;
    if (GetGameObject()) {
        for (auto& c : GetGameObject()->Components())
            if (auto* ui = ComponentCast<UIBehaviour>(c.get()); ui && !ui->IsDestroyRequested() && ui->HasAwoken())
                ui->OnRectTransformDimensionsChange();
        dimensionsChanged.Invoke();
    }
    // The children's places depend on this rectangle.
    for (Transform* child : Children())
        if (auto* rt = ComponentCast<RectTransform>(child)) rt->EnsureFresh();
}

// Apply passes on only rectangle changes, so this walk visits the children to catch positions
// written on them directly. A child that is not a RectTransform ends its branch.
void RectTransform::InternalRefreshTree() {
    EnsureFresh();
    for (Transform* child : Children())
        if (auto* rt = ComponentCast<RectTransform>(child)) rt->InternalRefreshTree();
}

void RectTransform::RegisterType(TypeRegistry& registry) {
    registry.Register<RectTransform, Transform>("RectTransform")
        .Property("anchorMin", &RectTransform::AnchorMin, &RectTransform::SetAnchorMin)
        .Property("anchorMax", &RectTransform::AnchorMax, &RectTransform::SetAnchorMax)
        .Property("pivot", &RectTransform::Pivot, &RectTransform::SetPivot)
        .Property("sizeDelta", &RectTransform::SizeDelta, &RectTransform::SetSizeDelta)
        .Property("anchoredPosition", &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition);
}

}  // namespace engine
