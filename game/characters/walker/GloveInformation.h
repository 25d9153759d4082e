#pragma once

#include "engine/math/Vector3.h"

// A glove's turn: the grid direction to take and the glove's cell centre at the walker's height.
class GloveInformation {
public:
    engine::Vector3 Direction;
    engine::Vector3 StartPosition;
};
