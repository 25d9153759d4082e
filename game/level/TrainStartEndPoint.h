#pragma once

#include "game/common/Script.h"

// Marks a rail end for level editing; it does nothing in play.
class TrainStartEndPoint : public Script {
public:
    enum class EndPoint : int { Start = 0, End = 1 };

    EndPoint endpoint = EndPoint::Start;
    float size = 15.0f;
};
