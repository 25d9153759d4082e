#pragma once

#include <cstdint>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// The engine's shared random sequence. It starts from a fixed seed, so a run (and every test) is repeatable
// until someone calls InitState.
class Random {
public:
    static void InitState(int32_t seed);

    // An integer in [min, max): max is excluded; min when max <= min.
    static int Range(int min, int max);
    // A float between min and max, both included.
    static float Range(float min, float max);
    // A float in [0, 1], both included.
    static float Value();

    static Vector2 InsideUnitCircle();
    static Vector3 InsideUnitSphere();
    static Vector3 OnUnitSphere();

    static constexpr int32_t DEFAULT_SEED = 0;
};

}  // namespace engine
