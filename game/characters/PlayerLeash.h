#pragma once

#include <limits>

#include "engine/math/Vector3.h"
#include "game/common/Script.h"

// The direction indicator from the creature to where the player steers it. For now only the target and the
// time of its last refresh, which the movement writes.
class PlayerLeash : public Script {
public:
    engine::Vector3 Target;
    float LastUpdate = -std::numeric_limits<float>::infinity();
};
