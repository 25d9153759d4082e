#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

// Axis-aligned box by centre and half size (extents).
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    constexpr Bounds(const Vector3& center_, const Vector3& size) : center(center_), extents(size * 0.5f) {}

    constexpr Vector3 Size() const { return extents * 2.0f; }
    constexpr void SetSize(const Vector3& size) { extents = size * 0.5f; }
    constexpr Vector3 Min() const { return center - extents; }
    constexpr Vector3 Max() const { return center + extents; }
    constexpr void SetMinMax(const Vector3& min, const Vector3& max) {
        extents = (max - min) * 0.5f;
        center = min + extents;
    }

    // Faces count as inside.
    constexpr bool Contains(const Vector3& p) const {
        const Vector3 lo = Min();
        const Vector3 hi = Max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    // Touching boxes intersect.
    constexpr bool Intersects(const Bounds& o) const {
        const Vector3 lo = Min(), hi = Max(), olo = o.Min(), ohi = o.Max();
        return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y && lo.z <= ohi.z && hi.z >= olo.z;
    }
    // Grows the box to take in the point or box.
    void Encapsulate(const Vector3& p) { SetMinMax(Vector3::Min(Min(), p), Vector3::Max(Max(), p)); }
    void Encapsulate(const Bounds& o) {
        Encapsulate(o.Min());
        Encapsulate(o.Max());
    }
    // Grows the size by amount along every axis (half of it on each side).
    constexpr void Expand(float amount) {
        const float half = amount * 0.5f;
        extents += Vector3(half, half, half);
    }
    constexpr void Expand(const Vector3& amount) { extents += amount * 0.5f; }

    // The point itself when inside, else the nearest point on the box.
    Vector3 ClosestPoint(const Vector3& p) const {
        const Vector3 lo = Min();
        const Vector3 hi = Max();
        return {Mathf::Clamp(p.x, lo.x, hi.x), Mathf::Clamp(p.y, lo.y, hi.y), Mathf::Clamp(p.z, lo.z, hi.z)};
    }
    // 0 inside the box.
    float SqrDistance(const Vector3& p) const { return (ClosestPoint(p) - p).SqrMagnitude(); }

    // Ray from origin along direction (any length, normalised here). On a hit, distance is how far along the
    // ray the box is entered, in world units, or 0 when origin is inside. A zero direction hits only from inside.
    bool IntersectRay(const Vector3& origin, const Vector3& direction, float& distance) const;
    bool IntersectRay(const Vector3& origin, const Vector3& direction) const {
        float ignored = 0.0f;
        return IntersectRay(origin, direction, ignored);
    }

    constexpr bool operator==(const Bounds& o) const { return center == o.center && extents == o.extents; }
    constexpr bool operator!=(const Bounds& o) const { return !(*this == o); }
};

inline bool Bounds::IntersectRay(const Vector3& origin, const Vector3& direction, float& distance) const {
    distance = 0.0f;
    const Vector3 dir = direction.Normalized();
    const Vector3 lo = Min();
    const Vector3 hi = Max();
    float tNear = 0.0f;
    float tFar = Mathf::POSITIVE_INFINITY;
    for (int axis = 0; axis < 3; ++axis) {
        const float o = origin[axis];
        const float d = dir[axis];
        if (d == 0.0f) {
            // Parallel to this slab: the ray is in it for its whole length or never.
            if (o < lo[axis] || o > hi[axis]) return false;
            continue;
        }
        float t0 = (lo[axis] - o) / d;
        float t1 = (hi[axis] - o) / d;
        if (t0 > t1) {
            const float swap = t0;
            t0 = t1;
            t1 = swap;
        }
        tNear = Mathf::Max(tNear, t0);
        tFar = Mathf::Min(tFar, t1);
        if (tNear > tFar) return false;
    }
    distance = tNear;
    return true;
}

}  // namespace engine
