/*
 * Declares the grid layout and the settings that shape it. Calculation methods report the grid's
 * size needs, and both SetLayout overrides hand over to SetCellsAlongAxis, which does different
 * work for each axis. Cell size and spacing are reached through setters that mark the layout
 * dirty, while the other settings are open fields.
 */
#pragma once

#include "engine/math/Vector2.h"
#include "engine/registry/EnumNames.h"
#include "engine/ui/layout/LayoutGroup.h"

namespace engine {

class TypeRegistry;

// Children in cells of `cellSize`, `spacing` apart, filled from `startCorner` along `startAxis`; the
// constraint fixes the number of columns or rows, else as many fit as the rectangle allows.
class GridLayoutGroup : public LayoutGroup {
public:
    // The numbers matter: SetCellsAlongAxis takes right from the remainder by 2 and lower from the
    // quotient, so renumbering would move the starting corner.
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    static constexpr EnumName<Corner> CORNER_NAMES[] = {{Corner::UpperLeft, "UpperLeft"},
                                                        {Corner::UpperRight, "UpperRight"},
                                                        {Corner::LowerLeft, "LowerLeft"},
                                                        {Corner::LowerRight, "LowerRight"}};
    enum class Axis { Horizontal = 0, Vertical = 1 };
    static constexpr EnumName<Axis> AXIS_NAMES[] = {{Axis::Horizontal, "Horizontal"}, {Axis::Vertical, "Vertical"}};
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };
    static constexpr EnumName<Constraint> CONSTRAINT_NAMES[] = {{Constraint::Flexible, "Flexible"},
                                                                {Constraint::FixedColumnCount, "FixedColumnCount"},
                                                                {Constraint::FixedRowCount, "FixedRowCount"}};

    Vector2 CellSize() const { return cellSize_; }
    void SetCellSize(const Vector2& size);
    Vector2 Spacing() const { return spacing_; }
    void SetSpacing(const Vector2& spacing);
    // Writing this or the three fields below does not mark the layout dirty by itself.
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    // Read only for the two fixed constraints; values below 1 are treated as 1.
    int constraintCount = 2;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

private:
    void SetCellsAlongAxis(int axis);
    Vector2 cellSize_{100.0f, 100.0f};
    Vector2 spacing_;

public:
    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
