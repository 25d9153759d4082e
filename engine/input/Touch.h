#pragma once

#include "engine/math/Vector2.h"

namespace engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

// One finger on the screen during one frame. Positions are pixels with the origin at the bottom left.
struct Touch {
    int fingerId = -1;
    Vector2 position;
    // Movement since the previous frame.
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Canceled;
    // Every touch counts as one tap; callers that want double taps time them themselves.
    int tapCount = 0;
};

}  // namespace engine
