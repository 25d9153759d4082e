#pragma once

#include "game/common/Script.h"

// An object's soft blob shadow on the surface below it. For now only the switch the creature uses for the
// object it carries.
class BlobShadowCaster : public Script {
public:
    bool shadowEnabled = true;

    void SetShadowEnabled(bool enabled) { shadowEnabled = enabled; }
};
