/*
 * Snaps positions, scales and directions to the level grid and probes the ground height. Every
 * direction query goes through NearestIndex, which returns an index into one of the two tables, so
 * their order settles ties and defines the clockwise turn. Position snapping changes x and z and
 * passes y through.
 */
#include "game/common/Grid.h"

#include "engine/math/Mathf.h"

#include "engine/physics/Physics.h"

using engine::Mathf;
using engine::Vector3;

const std::array<Vector3, 4> Grid::gridDirections = {Vector3::Forward(), Vector3::Right(), Vector3::Back(),
                                                     Vector3::Left()};
const std::array<Vector3, 6> Grid::worldDirections = {Vector3::Forward(), Vector3::Right(), Vector3::Back(),
                                                      Vector3::Left(),    Vector3::Up(),    Vector3::Down()};

template <size_t N>
int Grid::NearestIndex(const std::array<Vector3, N>& table, const Vector3& direction) {
    // Above the largest possible angle of 180, so the first entry normally wins at once; if every
    // angle is NaN, index 0 stands.
    float best = 360.0f;
    int index = 0;
    for (size_t i = 0; i < N; ++i) {
        const float angle = Vector3::Angle(direction, table[i]);
        // Strictly smaller, so the earlier entry keeps a tie.
        if (angle < best) {
            best = angle;
            index = static_cast<int>(i);
        }
    }
    return index;
}

Vector3 Grid::GetNearestWholeGridPosition(const Vector3& position) {
    return {Mathf::Round(position.x), position.y, Mathf::Round(position.z)};
}

Vector3 Grid::GetNearestWholeGridPosition(const Vector3& position, const Vector3& direction) {
    // At most one of d.x and d.z is non-zero, so the other axis is rounded, and both are for up or
    // down. Facing left, x 2.7 and z 4.6 become 2 and 5.
    const Vector3 d = GetNearestWorldDirection(direction);
    const auto snap = [](float v, float bias) {
        if (bias < 0.0f) return Mathf::Floor(v);
        if (bias > 0.0f) return Mathf::Ceil(v);
        return Mathf::Round(v);
    };
    return {snap(position.x, d.x), position.y, snap(position.z, d.z)};
}

Vector3 Grid::GetNearestWholeOrHalfGridPosition(const Vector3& position) {
    return {GetNearestWholeOrHalfGridPosition(position.x), position.y, GetNearestWholeOrHalfGridPosition(position.z)};
}

// Doubling turns half cells into whole numbers for Round: 1.3 becomes 2.6, then 3, then 1.5.
float Grid::GetNearestWholeOrHalfGridPosition(float value) { return Mathf::Round(value * 2.0f) / 2.0f; }

Vector3 Grid::GetNearestGridScale(const Vector3& scale) {
    return {Mathf::Round(scale.x), Mathf::Round(scale.y), Mathf::Round(scale.z)};
}

Vector3 Grid::GetNearestGridDirection(const Vector3& direction) {
    return gridDirections[NearestIndex(gridDirections, direction)];
}

Vector3 Grid::GetNearestWorldDirection(const Vector3& direction) {
    return worldDirections[NearestIndex(worldDirections, direction)];
}

Vector3 Grid::RotateGridDirectionClockwise(const Vector3& direction) {
    // The modulo wraps the last entry to the first: left is index 3, and (3 + 1) % 4 gives 0,
    // forward.
    return gridDirections[(NearestIndex(gridDirections, direction) + 1) % 4];
}

float Grid::GetHeight(const Vector3& position) {
    engine::RaycastHit hit;
    const Vector3 origin(position.x, GROUND_RAY_HEIGHT, position.z);
    if (engine::Physics::Raycast(origin, Vector3::Down(), hit, Mathf::POSITIVE_INFINITY, GROUND_LAYER_MASK))
        return hit.point.y;
    // NaN compares unequal even to itself, so callers must test for it with an is-NaN check.
    return Mathf::NOT_A_NUMBER;
}

engine::Rect Grid::AddOffset(const engine::Rect& rect, const engine::Vector2& offset) {
    return {rect.XMin() + offset.x, rect.YMin() + offset.y, rect.width, rect.height};
}
