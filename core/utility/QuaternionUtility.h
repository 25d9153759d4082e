/*
 * Shares one constant identity rotation among the sources that include it.
 */
#pragma once

#include "engine/math/Quaternion.h"

namespace CorvaneCore::Utility {

class QuaternionUtility {
public:
    static inline const engine::Quaternion identity = engine::Quaternion::Identity();
};

}  // namespace CorvaneCore::Utility
