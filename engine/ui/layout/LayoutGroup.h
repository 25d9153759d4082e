#pragma once

#include <vector>

#include "engine/gui/GUIStyle.h"
#include "engine/ui/canvas/UIBehaviour.h"
#include "engine/ui/layout/ILayoutElement.h"

namespace engine {

class TypeRegistry;
class RectTransform;

// Base of the groups that place their children: the active children that do not ignore layout, in sibling
// order, inside `padding`; children that do not fill the group are placed by `childAlignment`. The group is
// itself a layout element giving the sizes its children need.
class LayoutGroup : public UIBehaviour, public ILayoutElement, public ILayoutGroup {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    void CalculateLayoutInputHorizontal() override;
    float MinWidth() const override { return totalMin_[0]; }
    float PreferredWidth() const override { return totalPreferred_[0]; }
    float FlexibleWidth() const override { return totalFlexible_[0]; }
    float MinHeight() const override { return totalMin_[1]; }
    float PreferredHeight() const override { return totalPreferred_[1]; }
    float FlexibleHeight() const override { return totalFlexible_[1]; }
    int LayoutPriority() const override { return 0; }

    // Asks for a layout of this group.
    void SetDirty();
    // The children it places, as the last input step found them.
    const std::vector<RectTransform*>& RectChildren() const { return children_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;

protected:
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    // Where a child of `size` starts along an axis when the children together take `required`.
    float GetStartOffset(int axis, float required) const;
    // The fraction (0 start, 0.5 centre, 1 end) the alignment gives along an axis.
    float AlignmentOnAxis(int axis) const;
    void SetChildAlongAxis(RectTransform* child, int axis, float position);
    void SetChildAlongAxis(RectTransform* child, int axis, float position, float size);
    float MinSizeOnAxis(int axis) const { return totalMin_[axis]; }
    float PreferredSizeOnAxis(int axis) const { return totalPreferred_[axis]; }
    float FlexibleSizeOnAxis(int axis) const { return totalFlexible_[axis]; }
    // The group's own rectangle size.
    float RectSize(int axis) const;

    std::vector<RectTransform*> children_;

private:
    float totalMin_[2] = {0, 0};
    float totalPreferred_[2] = {0, 0};
    float totalFlexible_[2] = {0, 0};
    bool settingChildren_ = false;

public:
    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
