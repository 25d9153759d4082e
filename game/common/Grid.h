#pragma once

#include <array>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

// The level grid: one cell per unit, cell centres on whole x and z, +z forward, +x right, y up.
class Grid {
public:
    // Clockwise seen from above; the turn and every tie-break depend on this order.
    static const std::array<engine::Vector3, 4> gridDirections;
    // The four grid directions, then up and down.
    static const std::array<engine::Vector3, 6> worldDirections;

    // Layers the ground-height ray hits.
    static constexpr int GROUND_LAYER_MASK = (1 << 0) | (1 << 8) | (1 << 21);
    static constexpr float GROUND_RAY_HEIGHT = 10000.0f;

    // x and z rounded to whole cells (half to even), y kept.
    static engine::Vector3 GetNearestWholeGridPosition(const engine::Vector3& position);
    // x and z pushed toward the nearest world direction of `direction` (floor or ceil), else rounded; y kept.
    static engine::Vector3 GetNearestWholeGridPosition(const engine::Vector3& position,
                                                       const engine::Vector3& direction);
    // x and z to the nearest multiple of 0.5, y kept.
    static engine::Vector3 GetNearestWholeOrHalfGridPosition(const engine::Vector3& position);
    static float GetNearestWholeOrHalfGridPosition(float value);
    // Every component rounded, y included.
    static engine::Vector3 GetNearestGridScale(const engine::Vector3& scale);
    // The table entry with the smallest angle; ties go to the earlier entry, a zero vector gives forward.
    static engine::Vector3 GetNearestGridDirection(const engine::Vector3& direction);
    static engine::Vector3 GetNearestWorldDirection(const engine::Vector3& direction);
    // The grid direction after the nearest one: forward, right, back, left, forward.
    static engine::Vector3 RotateGridDirectionClockwise(const engine::Vector3& direction);
    // The ground's height under (x, z), found by a ray straight down from high above; NaN over nothing.
    static float GetHeight(const engine::Vector3& position);
    static engine::Rect AddOffset(const engine::Rect& rect, const engine::Vector2& offset);

private:
    template <size_t N>
    static int NearestIndex(const std::array<engine::Vector3, N>& table, const engine::Vector3& direction);
};
