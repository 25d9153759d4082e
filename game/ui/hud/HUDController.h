#pragma once

#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/ui/canvas/RectTransform.h"

namespace engine {
class TypeRegistry;
}

class AutomaticCameraIntroMove;
class ImageSwapper;
class Tutorial;

// The level HUD, on the scene object named "HUD" in every level and in the credits scene. It ends the camera's
// intro flight (by a click, "Cancel", or when the flight is over), shows its layout only while the level is being
// played, runs fast forward from its button or the pad, blinks the fast-forward button while the fast-forward
// tutorial shows, and keeps the 3D pointer object "FastForward" of the main camera beside that button. The
// creature's movement and the credits scene's creature read PlayerLock so they take no input while fast forward
// runs or the on-screen pause button is held.
class HUDController : public engine::Behaviour {
public:
    static constexpr const char* OBJECT_NAME = "HUD";
    static constexpr const char* LAYOUT_NAME = "Default Layout";
    static constexpr const char* FAST_FORWARD_HANDLE_NAME = "FastForward";
    static constexpr const char* FAST_FORWARD_TUTORIAL_NAME = "Tutorial_FastForward";

    // The fast-forward button's image: sprite 0 idle, 1 active.
    engine::Ref<ImageSwapper> defaultFastForwardImageSwapper;

    // Fast forward is on, or the on-screen pause button is held down.
    bool PlayerLock() const;

    // Whether the layout is shown; set only on a change, which (de)activates the layout object.
    bool Enabled() const { return hudEnabled; }
    void SetEnabled(bool value);
    engine::GameObject* GetLayout();
    // The layout's size: 1 on TV sets, where the screen is far away but large, else 1.5.
    static float GetHudScale();
    // While the fast-forward tutorial shows: one second on, one second off, from when it was first seen.
    bool FlashFastForwardButton() const;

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
    bool TutorialShowing() const;
    void UpdateButton(bool fastForward);
    void PlaceHandle();

    engine::Ref<engine::GameObject> defaultFastForwardImageSwapperObject;
    engine::Ref<AutomaticCameraIntroMove> automaticCameraIntroMove;
    engine::Ref<engine::GameObject> layout;
    engine::Ref<engine::Transform> fastForwardHandle;
    std::array<engine::Vector3, 4> fastForwardWorldCorners{};
    engine::Ref<engine::RectTransform> fastforwardRectTransform;
    engine::Ref<engine::Transform> mainCameraTransform;
    engine::Vector3 fastforwardTutorialOffset = engine::Vector3(-4.2f, -3.5f, 20.0f);
    engine::Ref<Tutorial> fastForwardTutorial;
    float fastforwardTutorialStartTime = 0.0f;
    // Starts as shown so the first frame's SetEnabled(false) hides a layout the scene left active.
    bool hudEnabled = true;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
