#pragma once

#include "engine/math/Vector3.h"

namespace CorvaneCore::VFX {

class SpawnOnShapeHelpers {
public:
    // Whether a ray straight down from the position, rayLength long, hits a collider of the mask.
    static bool CheckForSurface(const engine::Vector3& position, float rayLength, int mask);
};

}  // namespace CorvaneCore::VFX
