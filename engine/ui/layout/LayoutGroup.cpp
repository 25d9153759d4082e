/*
 * Gathers the children a group is to place and gives derived groups the arithmetic and the calls
 * to place them. The horizontal input step refills children_, so it has to run before anything
 * that reads the list. Derived code stores its totals per axis (0 across, 1 down), and these are
 * what the group reports as its own sizes.
 */
#include "engine/ui/layout/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/layout/LayoutRebuilder.h"

namespace engine {

void LayoutGroup::CalculateLayoutInputHorizontal() {
    children_.clear();
    RectTransform* self = GetRectTransform();
    if (!self) return;
    for (Transform* t : self->Children()) {
        auto* rt = dynamic_cast<RectTransform*>(t);
        if (!rt || !rt->GetGameObject()->ActiveInHierarchy()) continue;
        bool ignored = false;
        // One active ignorer is enough to leave the child out; a disabled one has no say.
        for (auto& c : rt->GetGameObject()->Components())
            if (auto* i = dynamic_cast<ILayoutIgnorer*>(c.get()))
                if (auto* b = dynamic_cast<Behaviour*>(c.get()); (!b || b->IsActiveAndEnabled()) && i->IgnoreLayout())
                    ignored = true;
        if (!ignored) children_.push_back(rt);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totalMin_[axis] = min;
    totalPreferred_[axis] = preferred;
    totalFlexible_[axis] = flexible;
}

float LayoutGroup::RectSize(int axis) const {
    const RectTransform* rt = GetRectTransform();
    return rt ? rt->GetRect().Size()[axis] : 0.0f;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    const int a = static_cast<int>(childAlignment);
    // Anchors count row by row, three to a row: 5 gives 5 % 3 = 2, so 1.0 across, and 5 / 3 = 1,
    // so 0.5 down.
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

// A group 200 wide with 10 of padding on each side and children needing 100 has a surplus of 80;
// centred, they start at 10 + 40 = 50. If they need more than there is, the surplus is negative
// and centred or end-aligned children start before the padding.
float LayoutGroup::GetStartOffset(int axis, float required) const {
    const float available = RectSize(axis) - (axis == 0 ? padding.Horizontal() : padding.Vertical());
    const float surplus = available - required;
    return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float position) {
    if (!child) return;
    const float size = child->GetRect().Size()[axis];
    SetChildAlongAxis(child, axis, position, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float position, float size) {
    if (!child) return;
    // Dimension callbacks that reach this group while it places a child must not mark it for
    // another layout.
    settingChildren_ = true;
    child->SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, position,
                                         size);
    settingChildren_ = false;
}

void LayoutGroup::SetDirty() {
    if (RectTransform* rt = GetRectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void LayoutGroup::OnEnable() { SetDirty(); }

void LayoutGroup::OnDisable() { SetDirty(); }

void LayoutGroup::OnRectTransformDimensionsChange() {
    if (!settingChildren_) SetDirty();
}

void LayoutGroup::RegisterType(TypeRegistry& registry) {
    registry.Register<LayoutGroup, UIBehaviour>("LayoutGroup")
        .Field("padding", &LayoutGroup::padding)
        .Field("childAlignment", &LayoutGroup::childAlignment);
}

}  // namespace engine
