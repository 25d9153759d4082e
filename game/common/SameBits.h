#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

// Exactly the same values, where the vectors' own == allows a small distance: for a reader that keeps what it worked
// out from a pose and must see every change of it.
inline bool SameBits(const engine::Vector3& a, const engine::Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
inline bool SameBits(const engine::Quaternion& a, const engine::Quaternion& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
