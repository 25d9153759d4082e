#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector3.h"
#include "engine/registry/EnumNames.h"
#include "game/flow/director/TimeManager.h"

namespace engine {
class TypeRegistry;
}

// The input hub: once a frame it turns pad, keys, mouse and touches into the game's input. Its values are
// static and hold until the hub's next refresh; the engine does not order that refresh against other components,
// so a reader sees this frame's or the previous frame's values.
//
// One hub lives for the whole run, made from the template "Managers/ControllerHandler" on first use. It also owns
// the on-screen joystick: shown only in levels when the player chose it, hidden while a level is paused.
class ControllerHandler : public engine::Behaviour {
public:
    enum class ControlType : int { Touch = 0, Mouse = 1, Controller = 2, Keyboard = 3 };
    static constexpr engine::EnumName<ControlType> CONTROL_TYPE_NAMES[] = {{ControlType::Touch, "Touch"},
                                                                           {ControlType::Mouse, "Mouse"},
                                                                           {ControlType::Controller, "Controller"},
                                                                           {ControlType::Keyboard, "Keyboard"}};

    static constexpr const char* TEMPLATE_PATH = "Managers/ControllerHandler";

    // Setting keys of the key bindings.
    static constexpr const char* KEYBOARD_UP_KEY = "Up";
    static constexpr const char* KEYBOARD_DOWN_KEY = "Down";
    static constexpr const char* KEYBOARD_LEFT_KEY = "Left";
    static constexpr const char* KEYBOARD_RIGHT_KEY = "Right";
    static constexpr const char* KEYBOARD_ZOOM_OUT_KEY = "ZoomOut";
    static constexpr const char* KEYBOARD_ZOOM_IN_KEY = "ZoomIn";
    static constexpr const char* KEYBOARD_INTERACT_KEY = "Interact";
    static constexpr const char* KEYBOARD_FASTFORWARD_KEY = "FastForward";
    static constexpr const char* KEYBOARD_PAUSE_KEY = "Pause";

    // The false rest value one pad type reports on its triggers until they are first moved.
    static constexpr float MAC_360_TRIGGER_ERROR = 0.4285715f;
    static constexpr const char* MAC_360_DEVICE_PREFIX = "XBox 360 Controller on Mac";

    // The hub; made from its template when there is none, so it is never absent.
    static ControllerHandler* Instance();

    // The player's choice of the on-screen joystick (setting "VirtualController").
    static bool useVirtualJoystick;

    // The kind of the latest input.
    static ControlType ControlMode;
    // Left stick (or D-pad), positive to the left and up; the keyboard overrides with exactly +1 / -1.
    static float JoyHorizontal;
    static float JoyVertical;
    // Right stick, both axes negated (pushing up gives a negative value).
    static float RightJoyHorizontal;
    static float RightJoyVertical;
    // The smoothed stick: x from JoyVertical, z from JoyHorizontal, y 0.
    static engine::Vector3 Movement;
    // One-frame actions.
    static bool Interact;
    static bool Pause;
    static bool Back;
    // One frame: press the focused button of a menu or bar. Interact, or Return, Space or the Interact binding on
    // the keyboard. Unlike Interact it never picks anything up, so the touch build's keyboard still cannot.
    static bool Submit;

    static bool GetInteract() { return Interact; }
    static bool GetPause() { return Pause; }
    static bool GetBack() { return Back; }
    static bool GetSubmit() { return Submit; }
    // The on-screen joystick is active, or the latest input came from a pad or the keyboard.
    static bool ControllerEnabled();
    static bool GetControllerEnabled() { return ControllerEnabled(); }
    // The stick (or its keyboard override) is pushed beyond the dead zone (0.1 on touch devices, else 0.3).
    static bool MovedLeftStick();
    // The fast-forward binding, the pad's right bumper or its fourth action button is held.
    static bool GetFastForward();
    // Zoom in (right) and zoom out (left): 0.5 while the binding is held, else the pad's trigger.
    static float GetRightTriggerAxis();
    static float GetLeftTriggerAxis();
    // Any key or button is held.
    static bool AnyKey();
    static bool ActiveDeviceIsAppleTVRemote() { return false; }
    static bool AppleMFIControllerConnected() { return false; }
    // The on-screen joystick is shown and active.
    static bool InternalJoystickEnabled() { return internalJoystickEnabled; }
    // Shows or hides the on-screen joystick and switches the touch controls to match; nothing without them.
    void ToggleVirtualJoystick(bool turnOn);

    // Scene data.
    float movementAccelerationSpeed = 10.0f;
    float movementRotationSpeed = 62.831856f;
    // The object holding the on-screen touch controls.
    engine::Ref<engine::GameObject> virtualJoystick;
    // The touch controls' manager; enabling it switches the controls on, disabling switches them off.
    engine::Ref<engine::Behaviour> touchManager;
    TimeManager::State previousTimeManagerState = TimeManager::State::Normal;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;

    // The bound key names (set at the hub's first frame; empty before).
    static std::string keyboardUp, keyboardDown, keyboardLeft, keyboardRight, keyboardZoomOut, keyboardZoomIn,
        keyboardInteract, keyboardFastforward, keyboardPause;
    // Set when the keys are bound: the game runs as on a touch device.
    static bool isMobile;

    // Two floats are equal, or differ by less than the precision.
    static bool AlmostEquals(float a, float b, float precision);

    // Puts every static back to its start-up value; every new runtime runs it (game/GameStatics.cpp).
    static void ResetStatics();

private:
    static ControllerHandler* EnsureExistence();
    void Initialize();
    void BindKeys();
    void CheckMenuPause();
    void UpdateJoystick();
    bool CheckKeys();
    void CheckMacTriggerError();
    void UpdateMovement();
    void HandleSceneLoaded(engine::Scene* scene, engine::LoadSceneMode mode);
    static float TriggerAxis(bool right);

    bool initialized = false;
    bool subscribed = false;

    static bool osxRightTriggerInitialized;
    static bool osxLeftTriggerInitialized;
    static engine::KeyCode pauseButton;
    static engine::KeyCode backButton1;
    static engine::KeyCode backButton2;
    static bool internalJoystickEnabled;
    static engine::Touch currentVirtualButtonTouch;
    static float virtualButtonStartTime;
    static float virtualButtonTimelimit;
    static engine::Ref<ControllerHandler> instance;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
