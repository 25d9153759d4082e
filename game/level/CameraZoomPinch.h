#pragma once

#include "game/common/Script.h"

// Two-finger zoom of the main camera. For now only whether a pinch is under way.
class CameraZoomPinch : public Script {
public:
    bool IsZooming = false;
};
