#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"
#include "engine/registry/EnumNames.h"

namespace engine {

// The pad's buttons. The value is also the pad button's index as a key code: button b is held as
// Joystick1Button(b) and JoystickButton(b), so key queries, Input::AnyKey and the "joystick button 0" axis entries
// see the pad. South/East/West/North are the four action buttons (bottom, right, left, top of the diamond).
enum class GamepadButton {
    South = 0,
    East = 1,
    West = 2,
    North = 3,
    LeftShoulder = 4,
    RightShoulder = 5,
    Select = 6,  // the command (back/view) button
    Start = 7,   // the menu button
    DpadUp = 8,
    DpadDown = 9,
    DpadLeft = 10,
    DpadRight = 11,
};
inline constexpr EnumName<GamepadButton> GAMEPAD_BUTTON_NAMES[] = {{GamepadButton::South, "South"},
                                                                   {GamepadButton::East, "East"},
                                                                   {GamepadButton::West, "West"},
                                                                   {GamepadButton::North, "North"},
                                                                   {GamepadButton::LeftShoulder, "LeftShoulder"},
                                                                   {GamepadButton::RightShoulder, "RightShoulder"},
                                                                   {GamepadButton::Select, "Select"},
                                                                   {GamepadButton::Start, "Start"},
                                                                   {GamepadButton::DpadUp, "DpadUp"},
                                                                   {GamepadButton::DpadDown, "DpadDown"},
                                                                   {GamepadButton::DpadLeft, "DpadLeft"},
                                                                   {GamepadButton::DpadRight, "DpadRight"}};

constexpr int GAMEPAD_BUTTON_COUNT = 12;

enum class GamepadSide { Left = 0, Right = 1 };

// Lower-case names used by the scripted input ("south", "leftshoulder", "dpadup", ...).
std::string_view GamepadButtonName(GamepadButton button);
// Case-insensitive; false for an unknown name.
bool GamepadButtonFromName(std::string_view name, GamepadButton& button);

// How the pad reads its buttons back from the key table that owns the edge rules (the input system hands it over
// each frame, so the pad does not depend on the input system).
struct GamepadKeyReader {
    bool (*held)(KeyCode key) = nullptr;
    bool (*down)(KeyCode key) = nullptr;
    bool (*up)(KeyCode key) = nullptr;
};

// One pad button as seen in the current frame; the same one-frame edge rules as keys.
class GamepadButtonControl {
public:
    explicit GamepadButtonControl(GamepadButton button) : button_(button) {}
    GamepadButton Button() const { return button_; }
    bool IsPressed() const;
    bool WasPressedThisFrame() const;
    bool WasReleasedThisFrame() const;

private:
    GamepadButton button_;
};

// The game pads. The platform backend (or a script) queues their events at any time; Input::BeginFrame applies
// what was queued since the previous frame, so the pads read the same for the whole frame.
//
// Several pads may be connected; each is known by a device id the backend chooses, and the calls without one
// address SCRIPT_DEVICE. The game reads one of them, Current(): the pad used last. A pad becomes current when it is
// connected while none is, when one of its buttons goes down, or when a stick or trigger of it passes half-way; when
// the current pad goes, the remaining pad used last takes over. Only the current pad's buttons are held as keys, so
// a change of pad lets the old pad's buttons go and presses what the new one holds. Connecting a device id that is
// already connected starts that pad over from rest.
//
// Sticks are -1..1 per axis with up and right positive; triggers 0..1. Values are passed through raw (no dead
// zone): some pads report a non-zero rest value and callers that care guard against it themselves.
class Gamepad {
public:
    // The pad in use; null when none is connected.
    static Gamepad* Current();
    // Connected pads.
    static int Count();

    int DeviceId() const { return device_; }
    const std::string& DisplayName() const { return name_; }

    Vector2 LeftStick() const { return sticks_[0]; }
    Vector2 RightStick() const { return sticks_[1]; }
    float LeftTrigger() const { return triggers_[0]; }
    float RightTrigger() const { return triggers_[1]; }
    // (right - left, up - down) of the held D-pad buttons.
    Vector2 Dpad() const;
    // The left stick or the D-pad, whichever changed last.
    Vector2 Direction() const;

    const GamepadButtonControl& Button(GamepadButton button) const;
    const GamepadButtonControl& South() const { return Button(GamepadButton::South); }
    const GamepadButtonControl& East() const { return Button(GamepadButton::East); }
    const GamepadButtonControl& West() const { return Button(GamepadButton::West); }
    const GamepadButtonControl& North() const { return Button(GamepadButton::North); }
    const GamepadButtonControl& LeftShoulder() const { return Button(GamepadButton::LeftShoulder); }
    const GamepadButtonControl& RightShoulder() const { return Button(GamepadButton::RightShoulder); }
    const GamepadButtonControl& StartButton() const { return Button(GamepadButton::Start); }
    const GamepadButtonControl& SelectButton() const { return Button(GamepadButton::Select); }
    const GamepadButtonControl& DpadUp() const { return Button(GamepadButton::DpadUp); }
    const GamepadButtonControl& DpadDown() const { return Button(GamepadButton::DpadDown); }
    const GamepadButtonControl& DpadLeft() const { return Button(GamepadButton::DpadLeft); }
    const GamepadButtonControl& DpadRight() const { return Button(GamepadButton::DpadRight); }
    bool AnyButtonPressed() const;

    // The device id of the calls that name none (scripted input).
    static constexpr int SCRIPT_DEVICE = -1;

    // Event entry points for the platform backend and scripts (any thread).
    static void QueueConnect(std::string name) { QueueConnect(SCRIPT_DEVICE, std::move(name)); }
    static void QueueDisconnect() { QueueDisconnect(SCRIPT_DEVICE); }
    static void QueueButton(GamepadButton button, bool down) { QueueButton(SCRIPT_DEVICE, button, down); }
    // Out-of-range values are clamped, non-finite ones read 0.
    static void QueueStick(GamepadSide side, Vector2 value) { QueueStick(SCRIPT_DEVICE, side, value); }
    static void QueueTrigger(GamepadSide side, float value) { QueueTrigger(SCRIPT_DEVICE, side, value); }
    static void QueueConnect(int device, std::string name);
    static void QueueDisconnect(int device);
    static void QueueButton(int device, GamepadButton button, bool down);
    static void QueueStick(int device, GamepadSide side, Vector2 value);
    static void QueueTrigger(int device, GamepadSide side, float value);

    // No pad, nothing queued (tests; called by Input::Reset).
    static void Reset();

private:
    Gamepad();
    friend struct GamepadState;
    friend class Input;

    // Input's hand-offs: Input::QueueReleaseAll forwards here so held pad buttons are let go in queue order, and
    // Input::BeginFrame applies the queue, pressing and releasing the pad's key codes through `setKey`; the buttons
    // are read back through `keys` until the next frame.
    static void InternalQueueReleaseAll();
    static void InternalBeginFrame(const std::function<void(KeyCode key, bool down)>& setKey,
                                   const GamepadKeyReader& keys);

    int device_ = SCRIPT_DEVICE;
    bool connected_ = false;
    long lastUse_ = 0;
    std::string name_;
    Vector2 sticks_[2];
    float triggers_[2] = {0.0f, 0.0f};
    bool held_[GAMEPAD_BUTTON_COUNT] = {};
    bool dpadChangedLast_ = false;
};

}  // namespace engine
