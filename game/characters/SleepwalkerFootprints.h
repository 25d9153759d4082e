#pragma once

#include "game/common/Script.h"

// The predicted route shown as footprints. For now only its danger flag, which the respawn clears.
class SleepwalkerFootprints : public Script {
public:
    bool InDanger = false;
};
