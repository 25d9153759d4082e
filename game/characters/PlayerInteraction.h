#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "game/common/Script.h"

// The creature's pick-up and placement. For now only what its movement reads: the object being carried and the
// one highlighted, and the per-frame step the movement runs after its own input step.
class PlayerInteraction : public Script {
public:
    engine::Ref<engine::GameObject> objectInFront;
    engine::Ref<engine::GameObject> objectHighlighted;
    bool mousePlacedOK = false;

    void HandleObjectInteraction() {}
    // Whether a usable object lies under the screen point.
    bool IsPointOverObject(const engine::Vector3& screenPoint) { return false; }
};
