/*
 * Arranges children in a row or a column with one shared algorithm. CalcAlongAxis combines the
 * children's sizes into group totals, and SetChildrenAlongAxis later reads those totals to share
 * out the real size, so an axis must be calculated before it is set. SizesOf supplies the
 * per-child figures to both, which keeps measuring and placing in agreement. The concrete row and
 * column classes only choose the axis and say whether the group is vertical.
 */
#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/registry/TypeBuilder.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/layout/LayoutUtility.h"

namespace engine {
namespace {

// min and preferred are lengths; flexible is a weight for sharing surplus space.
struct ChildSizes {
    float min, preferred, flexible;
};

}  // namespace

// The sizes a child gives along an axis, as the group sees it.
static ChildSizes SizesOf(RectTransform* child, int axis, bool control, bool expand) {
    ChildSizes s;
    if (control) {
        const LayoutUtility::Sizes sizes = LayoutUtility::GetSizes(child, axis);
        s.min = sizes.min;
        s.preferred = sizes.preferred;
        s.flexible = sizes.flexible;
    } else {
        // A child whose size is not controlled can neither shrink nor grow, so its current size is
        // both minimum and preferred.
        s.min = s.preferred = child->GetRect().Size()[axis];
        s.flexible = 0.0f;
    }
    // This applies to uncontrolled children too: their slot may grow although their rectangle does
    // not.
    if (expand) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float combinedPadding = axis == 0 ? padding.Horizontal() : padding.Vertical();
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0.0f;
    // True when the axis runs across the line of children: the width of a column or the height of
    // a row. Across, the largest child decides; along, sizes add up.
    const bool alongOther = isVertical ^ (axis == 1);
    for (size_t i = 0; i < children_.size(); ++i) {
        const ChildSizes s = SizesOf(children_[i], axis, control, expand);
        if (alongOther) {
            totalMin = std::max(s.min + combinedPadding, totalMin);
            totalPreferred = std::max(s.preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(s.flexible, totalFlexible);
        } else {
            totalMin += s.min + spacing;
            totalPreferred += s.preferred + spacing;
            totalFlexible += s.flexible;
        }
    }
    // The loop added a spacing after every child, one too many. Three children of 50 with spacing
    // 10 and padding 20 give 20 + 180 - 10 = 190.
    if (!alongOther && !children_.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    // Keeps preferred from falling below minimum, which the interpolation in SetChildrenAlongAxis
    // relies on.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const float size = RectSize(axis);
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float alignment = AlignmentOnAxis(axis);
    const bool alongOther = isVertical ^ (axis == 1);
    const int count = static_cast<int>(children_.size());
    if (alongOther) {
        const float inner = size - (axis == 0 ? padding.Horizontal() : padding.Vertical());
        for (int k = 0; k < count; ++k) {
            RectTransform* child = children_[k];
            const ChildSizes s = SizesOf(child, axis, control, expand);
            // A flexible child may fill the inner space, others stop at their preferred size. With
            // size 200, padding 20, minimum 50 and preferred 100, the first takes 180 and the
            // second 100.
            const float requiredSpace = std::clamp(inner, s.min, s.flexible > 0.0f ? size : s.preferred);
            const float start = GetStartOffset(axis, requiredSpace);
            if (control) {
                SetChildAlongAxis(child, axis, start, requiredSpace);
            } else {
                // Places the unchanged child within its slot: a 100 child in a 180 slot at
                // alignment 0.5 is moved by 40.
                const float offset = (requiredSpace - child->GetRect().Size()[axis]) * alignment;
                SetChildAlongAxis(child, axis, start + offset);
            }
        }
        return;
    }
    float pos = axis == 0 ? padding.left : padding.top;
    float itemFlexibleMultiplier = 0.0f;
    const float surplus = size - PreferredSizeOnAxis(axis);
    float minMaxLerp = 0.0f;
    if (surplus > 0.0f) {
        // When nobody is flexible, the whole line is shifted by the alignment instead of
        // stretched. Otherwise the surplus is divided by total weight: 400 available, 300
        // preferred and weight 2 give 50 per unit.
        if (FlexibleSizeOnAxis(axis) == 0.0f)
            pos = GetStartOffset(axis,
                                 PreferredSizeOnAxis(axis) - (axis == 0 ? padding.Horizontal() : padding.Vertical()));
        else itemFlexibleMultiplier = surplus / FlexibleSizeOnAxis(axis);
    }
    // Finds how far the group lies between its minimum and preferred totals: 200 between 100 and
    // 300 gives 0.5, so each child gets half of its own range. Equal totals skip the division by
    // zero.
    if (MinSizeOnAxis(axis) != PreferredSizeOnAxis(axis))
        minMaxLerp = Mathf::Clamp01((size - MinSizeOnAxis(axis)) / (PreferredSizeOnAxis(axis) - MinSizeOnAxis(axis)));
    else minMaxLerp = 1.0f;
    for (int k = 0; k < count; ++k) {
        // Reversal changes only the order of placing along the line; the list itself is untouched.
        RectTransform* child = children_[reverseArrangement ? count - 1 - k : k];
        const ChildSizes s = SizesOf(child, axis, control, expand);
        float childSize = Mathf::Lerp(s.min, s.preferred, minMaxLerp);
        // The multiplier stays 0 without a surplus, so flexible weights do not count while
        // children are being shrunk.
        childSize += s.flexible * itemFlexibleMultiplier;
        if (control) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            const float offset = (childSize - child->GetRect().Size()[axis]) * alignment;
            SetChildAlongAxis(child, axis, pos + offset);
        }
        // Advances by the slot, not by the child's own size, so uncontrolled children keep their
        // share of the space.
        pos += childSize + spacing;
    }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    // The base step runs before the children are measured; the vertical calculation does not
    // repeat it.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, false); }
void HorizontalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, false); }
void HorizontalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, false); }

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }
void VerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, true); }
void VerticalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, true); }

void HorizontalOrVerticalLayoutGroup::RegisterType(TypeRegistry& registry) {
    // The shared settings are registered once here, and the row and column types name this class
    // as their base without adding fields.
    registry.Register<HorizontalOrVerticalLayoutGroup, LayoutGroup>("HorizontalOrVerticalLayoutGroup")
        .Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
        .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight)
        .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
        .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
        .Field("reverseArrangement", &HorizontalOrVerticalLayoutGroup::reverseArrangement);
}

void HorizontalLayoutGroup::RegisterType(TypeRegistry& registry) {
    registry.Register<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup>("HorizontalLayoutGroup");
}

void VerticalLayoutGroup::RegisterType(TypeRegistry& registry) {
    registry.Register<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup>("VerticalLayoutGroup");
}

}  // namespace engine
