/*
 * Lays children out in equal cells in two stages. The CalculateLayoutInput methods report how much
 * room the grid wants, deriving column and row counts from the constraint and the number of
 * children. SetCellsAlongAxis then sizes the children in the horizontal pass and places them in
 * the vertical one. With a flexible constraint the row count depends on the current width, so the
 * horizontal pass has to be finished before the vertical input is calculated.
 */
#include "engine/ui/layout/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/registry/TypeBuilder.h"
#include "engine/ui/canvas/RectTransform.h"

namespace engine {

void GridLayoutGroup::SetCellSize(const Vector2& size) {
    cellSize_ = size;
    SetDirty();
}

void GridLayoutGroup::SetSpacing(const Vector2& spacing) {
    spacing_ = spacing;
    SetDirty();
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int n = static_cast<int>(children_.size());
    int minColumns = 1, preferredColumns = 1;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = std::max(1, constraintCount);
    } else if (constraint == Constraint::FixedRowCount) {
        // Rounds up to whole columns; the small subtraction keeps float error from adding one.
        // Seven children in 3 rows need 3 columns, six need 2.
        minColumns = preferredColumns =
            static_cast<int>(std::ceil(n / static_cast<float>(std::max(1, constraintCount)) - 0.001f));
    } else {
        // With no constraint the preferred shape is close to a square: 10 children ask for 4
        // columns, while the minimum stays at 1.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    }
    // Every column is counted with a spacing and the last one is taken off again: 3 columns of 100
    // with spacing 10 give 330 - 10 = 320, plus padding. The -1 means no opinion on flexible size.
    SetLayoutInputForAxis(padding.Horizontal() + (cellSize_.x + spacing_.x) * minColumns - spacing_.x,
                          padding.Horizontal() + (cellSize_.x + spacing_.x) * preferredColumns - spacing_.x, -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int n = static_cast<int>(children_.size());
    int minRows = 1;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = static_cast<int>(std::ceil(n / static_cast<float>(std::max(1, constraintCount)) - 0.001f));
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = std::max(1, constraintCount);
    } else {
        const float width = RectSize(0);
        // One spacing is added to the width because the last column has none after it. A width of
        // 320 without padding, cells of 100 and spacing 10 give 330 / 110 = 3 columns; the 0.001
        // stops float error from making that 2.
        const int cellCountX =
            std::max(1, static_cast<int>(std::floor((width - padding.Horizontal() + spacing_.x + 0.001f) /
                                                    (cellSize_.x + spacing_.x))));
        minRows = static_cast<int>(std::ceil(n / static_cast<float>(cellCountX)));
    }
    const float minSpace = padding.Vertical() + (cellSize_.y + spacing_.y) * minRows - spacing_.y;
    SetLayoutInputForAxis(minSpace, minSpace, -1.0f, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const int n = static_cast<int>(children_.size());
    // Sizes are set in the horizontal pass, places in the vertical one (when both are known).
    if (axis == 0) {
        // With both anchors on the parent's upper left corner, the size delta is the child's
        // actual size.
        for (RectTransform* child : children_) {
            child->SetAnchorMin({0.0f, 1.0f});
            child->SetAnchorMax({0.0f, 1.0f});
            child->SetSizeDelta(cellSize_);
        }
        return;
    }
    const float width = RectSize(0), height = RectSize(1);
    int cellCountX = 1, cellCountY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellCountX = std::max(1, constraintCount);
        // Integer division rounded up: 7 children in 3 columns take 2 full rows and a partial
        // third.
        cellCountY = n > cellCountX ? n / cellCountX + (n % cellCountX > 0 ? 1 : 0) : 1;
    } else if (constraint == Constraint::FixedRowCount) {
        cellCountY = std::max(1, constraintCount);
        cellCountX = n > cellCountY ? n / cellCountY + (n % cellCountY > 0 ? 1 : 0) : 1;
    } else {
        // Cells that take no room would never fill the axis and would divide by zero, so a huge
        // count stands for unlimited; it is clamped to what the children need below.
        cellCountX =
            cellSize_.x + spacing_.x <= 0.0f
                ? 1000000
                : std::max(1, static_cast<int>(std::floor((width - padding.Horizontal() + spacing_.x + 0.001f) /
                                                          (cellSize_.x + spacing_.x))));
        cellCountY = cellSize_.y + spacing_.y <= 0.0f
                         ? 1000000
                         : std::max(1, static_cast<int>(std::floor((height - padding.Vertical() + spacing_.y + 0.001f) /
                                                                   (cellSize_.y + spacing_.y))));
    }
    // Splits the corner's number into two flags: odd means right, 2 and above means lower.
    // LowerRight, 3, sets both.
    const int cornerX = static_cast<int>(startCorner) % 2, cornerY = static_cast<int>(startCorner) / 2;
    int cellsPerMainAxis, actualX, actualY;
    if (startAxis == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // Counts only the cells in use, so that alignment moves the occupied block: 3 children
        // where 5 columns fit give a block 3 wide and 1 high.
        actualX = std::clamp(cellCountX, 1, std::max(1, n));
        actualY = std::clamp(cellCountY, 1, static_cast<int>(std::ceil(n / static_cast<float>(cellsPerMainAxis))));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, std::max(1, n));
        actualX = std::clamp(cellCountX, 1, static_cast<int>(std::ceil(n / static_cast<float>(cellsPerMainAxis))));
    }
    const Vector2 required{actualX * cellSize_.x + (actualX - 1) * spacing_.x,
                           actualY * cellSize_.y + (actualY - 1) * spacing_.y};
    const Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < n; ++i) {
        int x, y;
        if (startAxis == Axis::Horizontal) {
            x = i % cellsPerMainAxis;
            y = i / cellsPerMainAxis;
        } else {
            x = i / cellsPerMainAxis;
            y = i % cellsPerMainAxis;
        }
        // Mirrors the index inside the occupied block: with 3 columns, column 0 becomes 2.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        SetChildAlongAxis(children_[i], 0, start.x + (cellSize_.x + spacing_.x) * x, cellSize_.x);
        SetChildAlongAxis(children_[i], 1, start.y + (cellSize_.y + spacing_.y) * y, cellSize_.y);
    }
}

void GridLayoutGroup::RegisterType(TypeRegistry& registry) {
    registry.Enum<Corner>("GridCorner", CORNER_NAMES);
    registry.Enum<Axis>("GridAxis", AXIS_NAMES);
    registry.Enum<Constraint>("GridConstraint", CONSTRAINT_NAMES);
    // cellSize and spacing are registered with their setters, which call SetDirty; the rest are
    // plain fields.
    registry.Register<GridLayoutGroup, LayoutGroup>("GridLayoutGroup")
        .Property("cellSize", &GridLayoutGroup::CellSize, &GridLayoutGroup::SetCellSize)
        .Property("spacing", &GridLayoutGroup::Spacing, &GridLayoutGroup::SetSpacing)
        .Field("startCorner", &GridLayoutGroup::startCorner)
        .Field("startAxis", &GridLayoutGroup::startAxis)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount);
}

}  // namespace engine
