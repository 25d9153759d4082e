#pragma once

#include "game/common/Script.h"

// The main camera rig. For now only the flags the characters read and set.
class CameraScript : public Script {
public:
    // The camera may follow the creature upward (stairs and slopes lead up).
    bool YPlusSlopeUnlocked = false;
    // The intro flight is over.
    bool DoneZooming = true;

    // The creature passed a portal.
    void PortalUnlock() {}
};
