#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class AutomaticCameraIntroMove;

// The level HUD, on the scene object named "HUD" in every level and in the credits scene. It ends the camera's
// intro flight (by a click, "Cancel", or when the flight is over), shows its layout only while the level is being
// played, and runs fast forward from its button or the pad. The creature's movement and the credits scene's
// creature read PlayerLock so they take no input while fast forward runs or the on-screen pause button is held.
class HUDController : public engine::Behaviour {
public:
    static constexpr const char* OBJECT_NAME = "HUD";
    static constexpr const char* LAYOUT_NAME = "Default Layout";

    // Fast forward is on, or the on-screen pause button is held down.
    bool PlayerLock() const;

    // Whether the layout is shown; set only on a change, which (de)activates the layout object.
    bool Enabled() const { return hudEnabled; }
    void SetEnabled(bool value);
    engine::GameObject* GetLayout();

    // Bound in scene data to the fast-forward button's and the on-screen pause button's pointer events.
    void FastForwardPointerDown() { fastForwardPointerDown = true; }
    void FastForwardPointerUp() { fastForwardPointerDown = false; }
    void PauseButtonDownEvent() { isPauseButtonDown = true; }
    void PauseButtonUpEvent() { isPauseButtonDown = false; }

    void Start() override;
    void Update() override;

    bool isPauseButtonDown = false;
    bool fastForwardPointerDown = false;

private:
    void SkipIntro();

    engine::Ref<AutomaticCameraIntroMove> automaticCameraIntroMove;
    engine::Ref<engine::GameObject> layout;
    // Starts as shown so the first frame's SetEnabled(false) hides a layout the scene left active.
    bool hudEnabled = true;
};
