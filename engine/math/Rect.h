/*
 * Stores a 2D rectangle as corner plus size and derives edges, centre and hit tests from them.
 * Sizes may be negative: the edge accessors then return XMax below XMin, while Contains and
 * Overlaps first put the edges in order.
 */
#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

// Axis-aligned 2D rectangle from its minimum corner (x, y) and its size.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
    constexpr Rect(const Vector2& position, const Vector2& size)
        : x(position.x), y(position.y), width(size.x), height(size.y) {}

    // Swapped limits are kept as a negative size, not reordered.
    static constexpr Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    constexpr float XMin() const { return x; }
    constexpr float YMin() const { return y; }
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vector2 Position() const { return {x, y}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 Min() const { return {XMin(), YMin()}; }
    constexpr Vector2 Max() const { return {XMax(), YMax()}; }
    // Moving an edge keeps the opposite edge in place.
    constexpr void SetXMin(float v) {
        // The size must be updated before the corner, because XMax() reads the old x. With x = 2
        // and width = 5, moving the edge to 4 gives width 3 and leaves XMax at 7.
        width = XMax() - v;
        x = v;
    }
    constexpr void SetYMin(float v) {
        height = YMax() - v;
        y = v;
    }
    constexpr void SetXMax(float v) { width = v - x; }
    constexpr void SetYMax(float v) { height = v - y; }
    constexpr void SetPosition(const Vector2& p) {
        x = p.x;
        y = p.y;
    }
    constexpr void SetSize(const Vector2& s) {
        width = s.x;
        height = s.y;
    }
    constexpr void SetCenter(const Vector2& c) {
        // Uses the current size, so set the size first when changing both.
        x = c.x - width * 0.5f;
        y = c.y - height * 0.5f;
    }

    // Minimum edges inclusive, maximum edges exclusive. A rectangle with a negative size is taken by its
    // actual extent.
    constexpr bool Contains(const Vector2& p) const {
        // With x = 5 and width = -3 the tested range is 2 up to but not including 5.
        const float x0 = width >= 0.0f ? x : x + width;
        const float y0 = height >= 0.0f ? y : y + height;
        const float x1 = width >= 0.0f ? x + width : x;
        const float y1 = height >= 0.0f ? y + height : y;
        // Half-open ranges mean a point on an edge shared by two neighbours belongs to just one of
        // them. A zero width or height contains nothing.
        return p.x >= x0 && p.x < x1 && p.y >= y0 && p.y < y1;
    }
    // True when the interiors overlap (touching edges do not count).
    constexpr bool Overlaps(const Rect& o) const {
        const Rect a = Ordered();
        const Rect b = o.Ordered();
        return b.XMax() > a.XMin() && b.XMin() < a.XMax() && b.YMax() > a.YMin() && b.YMin() < a.YMax();
    }

    // Compares the four stored floats exactly, without the tolerance of Vector2, so the same area
    // stored with a negative size is unequal.
    constexpr bool operator==(const Rect& o) const = default;

private:
    // Same area with width and height made non-negative.
    constexpr Rect Ordered() const {
        return MinMaxRect(width >= 0.0f ? x : x + width, height >= 0.0f ? y : y + height, width >= 0.0f ? x + width : x,
                          height >= 0.0f ? y + height : y);
    }
};

}  // namespace engine
