/*
 * Keeps the engine's constant 3D vectors as shared values and offers a ground-plane distance that
 * needs no square root.
 */
#pragma once

#include "engine/math/Vector3.h"

namespace CorvaneCore::Utility {

// The engine's constant vectors, kept once.
class Vector3Utility {
public:
    static inline const engine::Vector3 back = engine::Vector3::Back();
    static inline const engine::Vector3 down = engine::Vector3::Down();
    static inline const engine::Vector3 forward = engine::Vector3::Forward();
    static inline const engine::Vector3 left = engine::Vector3::Left();
    static inline const engine::Vector3 one = engine::Vector3::One();
    static inline const engine::Vector3 right = engine::Vector3::Right();
    static inline const engine::Vector3 up = engine::Vector3::Up();
    static inline const engine::Vector3 zero = engine::Vector3::Zero();

    // Distance squared on the ground plane, height ignored.
    static float SquaredDistanceXZ(const engine::Vector3& a, const engine::Vector3& b) {
        // From (1, 5, 2) to (4, 9, 6) dx is 3 and dz is 4, which gives 25; compare the result with
        // a squared limit, here 5 * 5 for a radius of 5.
        const float dx = b.x - a.x;
        const float dz = b.z - a.z;
        return dx * dx + dz * dz;
    }
};

}  // namespace CorvaneCore::Utility
