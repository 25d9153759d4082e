#pragma once

#include "engine/core/Behaviour.h"

// The level HUD, on the scene object named "HUD" in every level and in the credits scene. The creature's
// movement and the credits scene's creature read PlayerLock so they take no input while fast forward runs or
// the on-screen pause button is held.
class HUDController : public engine::Behaviour {
public:
    static constexpr const char* OBJECT_NAME = "HUD";

    // Fast forward is on, or the on-screen pause button is held down.
    bool PlayerLock() const;

    // Bound in scene data to the on-screen pause button's pointer-down and pointer-up events.
    void PauseButtonDownEvent() { isPauseButtonDown = true; }
    void PauseButtonUpEvent() { isPauseButtonDown = false; }

    bool isPauseButtonDown = false;
};
