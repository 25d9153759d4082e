#pragma once

#include "game/common/Script.h"

// The drop-in of a level's starting object. For now only the flag the creature's pick-up waits on: true until
// the object has been eased into place.
class ObjectSpawner : public Script {
public:
    bool interpolating = true;
};
