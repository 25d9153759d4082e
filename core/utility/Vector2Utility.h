/*
 * Keeps the engine's constant 2D vectors as shared values.
 */
#pragma once

#include "engine/math/Vector2.h"

namespace CorvaneCore::Utility {

class Vector2Utility {
public:
    // Inline lets these members be defined in the header and still be one object for all the
    // sources that include it.
    static inline const engine::Vector2 down = engine::Vector2::Down();
    static inline const engine::Vector2 left = engine::Vector2::Left();
    static inline const engine::Vector2 one = engine::Vector2::One();
    static inline const engine::Vector2 right = engine::Vector2::Right();
    static inline const engine::Vector2 up = engine::Vector2::Up();
    static inline const engine::Vector2 zero = engine::Vector2::Zero();
};

}  // namespace CorvaneCore::Utility
