#pragma once

#include "engine/ui/layout/LayoutGroup.h"

namespace engine {

class TypeRegistry;

// Children in one row (horizontal) or one column (vertical), `spacing` apart. Along the row each child gets its
// preferred size when there is room, shrinks toward its minimum when there is not, and shares what is left by its
// flexible size when childForceExpand is set (then every child counts as at least 1 flexible). Across, a child
// fills the group when it may expand, else takes its preferred size. childControl* lets the group set the
// children's sizes; without it they keep their own and only their places are set.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool reverseArrangement = false;

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

public:
    static void RegisterType(TypeRegistry& registry);
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    static void RegisterType(TypeRegistry& registry);
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
