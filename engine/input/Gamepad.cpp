#include "engine/input/Gamepad.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <mutex>
#include <vector>

namespace engine {
namespace {

constexpr std::array<std::string_view, GAMEPAD_BUTTON_COUNT> BUTTON_NAMES = {
    "south", "east", "west", "north", "leftshoulder", "rightshoulder",
    "select", "start", "dpadup", "dpaddown", "dpadleft", "dpadright",
};

const std::array<GamepadButtonControl, GAMEPAD_BUTTON_COUNT>& Controls() {
    static const std::array<GamepadButtonControl, GAMEPAD_BUTTON_COUNT> controls = [] {
        std::array<GamepadButtonControl, GAMEPAD_BUTTON_COUNT> c = {
            GamepadButtonControl(GamepadButton::South),        GamepadButtonControl(GamepadButton::East),
            GamepadButtonControl(GamepadButton::West),         GamepadButtonControl(GamepadButton::North),
            GamepadButtonControl(GamepadButton::LeftShoulder), GamepadButtonControl(GamepadButton::RightShoulder),
            GamepadButtonControl(GamepadButton::Select),       GamepadButtonControl(GamepadButton::Start),
            GamepadButtonControl(GamepadButton::DpadUp),       GamepadButtonControl(GamepadButton::DpadDown),
            GamepadButtonControl(GamepadButton::DpadLeft),     GamepadButtonControl(GamepadButton::DpadRight),
        };
        return c;
    }();
    return controls;
}

bool ValidButton(GamepadButton button) {
    int i = static_cast<int>(button);
    return i >= 0 && i < GAMEPAD_BUTTON_COUNT;
}

bool IsDpad(GamepadButton button) {
    return button == GamepadButton::DpadUp || button == GamepadButton::DpadDown ||
           button == GamepadButton::DpadLeft || button == GamepadButton::DpadRight;
}

float Finite(float v) { return std::isfinite(v) ? v : 0.0f; }

enum class PadEventType { Connect, Disconnect, Button, Stick, Trigger, ReleaseAll };

struct PadEvent {
    PadEventType type = PadEventType::Connect;
    int index = 0;  // button or side
    bool down = false;
    Vector2 vector;
    float value = 0.0f;
    std::string name;
};

}  // namespace

struct GamepadState {
    std::mutex queueMutex;  // the backend may queue from its own thread
    std::vector<PadEvent> queue;
    Gamepad pad;
    bool connected = false;
    GamepadKeyReader keys;

    void Enqueue(PadEvent event) {
        std::lock_guard lock(queueMutex);
        queue.push_back(std::move(event));
    }

    void SetButton(int index, bool down, const std::function<void(KeyCode, bool)>& setKey) {
        if (pad.held_[index] == down) return;
        pad.held_[index] = down;
        if (IsDpad(static_cast<GamepadButton>(index))) pad.dpadChangedLast_ = true;
        setKey(Joystick1Button(index), down);
        setKey(JoystickButton(index), down);
    }

    void ReleaseButtons(const std::function<void(KeyCode, bool)>& setKey) {
        for (int i = 0; i < GAMEPAD_BUTTON_COUNT; ++i) SetButton(i, false, setKey);
    }

    void Disconnect(const std::function<void(KeyCode, bool)>& setKey) {
        ReleaseButtons(setKey);
        pad.name_.clear();
        pad.sticks_[0] = pad.sticks_[1] = Vector2();
        pad.triggers_[0] = pad.triggers_[1] = 0.0f;
        pad.dpadChangedLast_ = false;
        connected = false;
    }

    void Apply(const PadEvent& event, const std::function<void(KeyCode, bool)>& setKey) {
        switch (event.type) {
            case PadEventType::Connect:
                // A different pad (or the same one again) starts from rest.
                if (connected) Disconnect(setKey);
                connected = true;
                pad.name_ = event.name;
                break;
            case PadEventType::Disconnect:
                if (connected) Disconnect(setKey);
                break;
            case PadEventType::ReleaseAll:
                ReleaseButtons(setKey);
                break;
            case PadEventType::Button:
                if (connected) SetButton(event.index, event.down, setKey);
                break;
            case PadEventType::Stick:
                if (!connected) break;
                if (event.index == 0 && (event.vector.x != pad.sticks_[0].x || event.vector.y != pad.sticks_[0].y)) {
                    pad.dpadChangedLast_ = false;
                }
                pad.sticks_[event.index] = event.vector;
                break;
            case PadEventType::Trigger:
                if (connected) pad.triggers_[event.index] = event.value;
                break;
        }
    }
};

namespace {

GamepadState& PadState() {
    static GamepadState* state = new GamepadState();  // never destroyed: queries may come from static destructors
    return *state;
}

}  // namespace

std::string_view GamepadButtonName(GamepadButton button) {
    return ValidButton(button) ? BUTTON_NAMES[static_cast<std::size_t>(button)] : std::string_view();
}

bool GamepadButtonFromName(std::string_view name, GamepadButton& button) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (int i = 0; i < GAMEPAD_BUTTON_COUNT; ++i) {
        if (BUTTON_NAMES[static_cast<std::size_t>(i)] == lower) {
            button = static_cast<GamepadButton>(i);
            return true;
        }
    }
    return false;
}

namespace {
bool ReadKey(bool (*read)(KeyCode), GamepadButton button) {
    return read && read(Joystick1Button(static_cast<int>(button)));
}
}  // namespace

bool GamepadButtonControl::IsPressed() const { return ReadKey(PadState().keys.held, button_); }
bool GamepadButtonControl::WasPressedThisFrame() const { return ReadKey(PadState().keys.down, button_); }
bool GamepadButtonControl::WasReleasedThisFrame() const { return ReadKey(PadState().keys.up, button_); }

Gamepad::Gamepad() = default;

Gamepad* Gamepad::Current() {
    auto& state = PadState();
    return state.connected ? &state.pad : nullptr;
}

Vector2 Gamepad::Dpad() const {
    auto held = [](GamepadButton b) { return Controls()[static_cast<std::size_t>(b)].IsPressed() ? 1.0f : 0.0f; };
    return {held(GamepadButton::DpadRight) - held(GamepadButton::DpadLeft),
            held(GamepadButton::DpadUp) - held(GamepadButton::DpadDown)};
}

Vector2 Gamepad::Direction() const { return dpadChangedLast_ ? Dpad() : sticks_[0]; }

const GamepadButtonControl& Gamepad::Button(GamepadButton button) const {
    return Controls()[ValidButton(button) ? static_cast<std::size_t>(button) : 0];
}

bool Gamepad::AnyButtonPressed() const {
    for (const auto& control : Controls())
        if (control.IsPressed()) return true;
    return false;
}

void Gamepad::QueueConnect(std::string name) {
    PadEvent event;
    event.type = PadEventType::Connect;
    event.name = std::move(name);
    PadState().Enqueue(std::move(event));
}

void Gamepad::QueueDisconnect() {
    PadEvent event;
    event.type = PadEventType::Disconnect;
    PadState().Enqueue(std::move(event));
}

void Gamepad::QueueButton(GamepadButton button, bool down) {
    if (!ValidButton(button)) return;
    PadEvent event;
    event.type = PadEventType::Button;
    event.index = static_cast<int>(button);
    event.down = down;
    PadState().Enqueue(std::move(event));
}

void Gamepad::QueueStick(GamepadSide side, Vector2 value) {
    if (side != GamepadSide::Left && side != GamepadSide::Right) return;
    PadEvent event;
    event.type = PadEventType::Stick;
    event.index = static_cast<int>(side);
    event.vector = {std::clamp(Finite(value.x), -1.0f, 1.0f), std::clamp(Finite(value.y), -1.0f, 1.0f)};
    PadState().Enqueue(std::move(event));
}

void Gamepad::QueueTrigger(GamepadSide side, float value) {
    if (side != GamepadSide::Left && side != GamepadSide::Right) return;
    PadEvent event;
    event.type = PadEventType::Trigger;
    event.index = static_cast<int>(side);
    event.value = std::clamp(Finite(value), 0.0f, 1.0f);
    PadState().Enqueue(std::move(event));
}

void Gamepad::InternalQueueReleaseAll() {
    PadEvent event;
    event.type = PadEventType::ReleaseAll;
    PadState().Enqueue(std::move(event));
}

void Gamepad::InternalBeginFrame(const std::function<void(KeyCode key, bool down)>& setKey,
                                 const GamepadKeyReader& keys) {
    auto& state = PadState();
    state.keys = keys;
    std::vector<PadEvent> events;
    {
        std::lock_guard lock(state.queueMutex);
        events.swap(state.queue);
    }
    for (const auto& event : events) state.Apply(event, setKey);
}

void Gamepad::Reset() {
    auto& state = PadState();
    {
        std::lock_guard lock(state.queueMutex);
        state.queue.clear();
    }
    state.Disconnect([](KeyCode, bool) {});  // Input::Reset clears the key table itself
}

}  // namespace engine
