#pragma once

#include <functional>

#include "engine/math/Vector3.h"

// A trampoline's jump as one walker follows it. The walker moves LerpJump along the ground line while it jumps,
// so a record is never shared between walkers (the route scout clones it).
class JumpInformation {
public:
    float MaximumAddedJumpSpeed = 0.0f;
    engine::Vector3 TrampolineStartPosition;
    engine::Vector3 TrampolineEndPosition;
    engine::Vector3 LerpJump;
    engine::Vector3 JumpDirection;
    std::function<float(float)> JumpMethodDelegate;
};
