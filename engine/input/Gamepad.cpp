/*
 * Collects pad events from any thread, applies them once per frame and turns the current pad's
 * buttons into key presses and releases. The Queue calls check and clamp their input and append
 * under a lock; InternalBeginFrame takes the whole queue and runs it in order through
 * GamepadState::Apply. Button queries do not look at a pad's own held flags but ask the key table,
 * through the reader functions stored at the last InternalBeginFrame. Only the queue is locked, so
 * applying, querying and resetting belong on one thread.
 */
#include "engine/input/Gamepad.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/ProcessState.h"

namespace engine {
namespace {

// Indexed by the GamepadButton value, so the order must follow the enum. The names must stay lower
// case, because GamepadButtonFromName lowers its input before comparing.
constexpr std::array<std::string_view, GAMEPAD_BUTTON_COUNT> BUTTON_NAMES = {
    "south",  "east",  "west",   "north",    "leftshoulder", "rightshoulder",
    "select", "start", "dpadup", "dpaddown", "dpadleft",     "dpadright",
};

// Each control sits at the index of its button's value. A control stores a button and no pad, so
// one set serves all pads.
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
    return button == GamepadButton::DpadUp || button == GamepadButton::DpadDown || button == GamepadButton::DpadLeft ||
           button == GamepadButton::DpadRight;
}

// Needed before std::clamp, which lets a NaN through because comparisons with it are false.
// Infinity also becomes 0 here rather than a full push.
float Finite(float v) { return std::isfinite(v) ? v : 0.0f; }

enum class PadEventType { Connect, Disconnect, Button, Stick, Trigger, ReleaseAll };

// One struct for all event types; `type` decides which of the other fields Apply reads.
struct PadEvent {
    PadEventType type = PadEventType::Connect;
    int device = Gamepad::SCRIPT_DEVICE;
    int index = 0;  // button or side
    bool down = false;
    Vector2 vector;
    float value = 0.0f;
    std::string name;
};

// A stick or trigger pushed this far makes its pad the current one; less is rest noise.
constexpr float ACTIVATION = 0.5f;

}  // namespace

struct GamepadState {
    using SetKey = std::function<void(KeyCode, bool)>;

    std::mutex queueMutex;  // the backend may queue from its own thread
    std::vector<PadEvent> queue;
    // Connected and spare pads. A pad object is reused but never freed, so a pointer from Current() held a little
    // too long reads a disconnected pad at rest rather than freed memory.
    std::vector<std::unique_ptr<Gamepad>> pads;
    // Points into `pads`, or null when no pad is connected.
    Gamepad* current = nullptr;
    // Counts up with each use and is stamped into the pad's lastUse_, so the larger stamp is the
    // more recent use.
    long uses = 0;
    // Kept equal to the number of pads with connected_ set; Connect and Disconnect must change
    // both together.
    int connectedCount = 0;
    GamepadKeyReader keys;

    void Enqueue(PadEvent event) {
        std::lock_guard lock(queueMutex);
        queue.push_back(std::move(event));
    }

    Gamepad* Find(int device) {
        for (auto& pad : pads)
            if (pad->connected_ && pad->device_ == device) return pad.get();
        return nullptr;
    }

    Gamepad* Spare() {
        for (auto& pad : pads)
            if (!pad->connected_) return pad.get();
        // Plain new, because the constructor is private and std::make_unique is not a friend. The
        // vector holds pointers, so growing it does not move the pads.
        pads.push_back(std::unique_ptr<Gamepad>(new Gamepad()));
        return pads.back().get();
    }

    static void SetKeys(int index, bool down, const SetKey& setKey) {
        setKey(Joystick1Button(index), down);
        setKey(JoystickButton(index), down);
    }

    // The keys follow the current pad: what the old one held and the new one does not is let go, and the other way.
    void MakeCurrent(Gamepad* pad, const SetKey& setKey) {
        if (pad == current) return;
        // Only differences are sent. If the old pad holds South and East and the new one East and
        // Start, South is let go, Start is pressed and East stays down without a new press.
        // `current` changes after the loop, which still needs the old pad.
        for (int i = 0; i < GAMEPAD_BUTTON_COUNT; ++i) {
            bool was = current != nullptr && current->held_[i];
            bool now = pad != nullptr && pad->held_[i];
            if (was != now) SetKeys(i, now, setKey);
        }
        current = pad;
    }

    void Use(Gamepad* pad, const SetKey& setKey) {
        pad->lastUse_ = ++uses;
        MakeCurrent(pad, setKey);
    }

    void SetButton(Gamepad& pad, int index, bool down, const SetKey& setKey) {
        // A repeated event changes nothing: a second "down" does not count as a new use of the
        // pad.
        if (pad.held_[index] == down) return;
        // Must come before held_ is updated. MakeCurrent then sees the button as not yet held and
        // leaves its press to the SetKeys call below. If the old pad held the same button, its key
        // is let go first and then pressed again.
        if (down) Use(&pad, setKey);
        pad.held_[index] = down;
        if (IsDpad(static_cast<GamepadButton>(index))) pad.dpadChangedLast_ = true;
        // Other pads only record the change in held_; MakeCurrent presses the key later if the
        // button is still held when the pad takes over.
        if (&pad == current) SetKeys(index, down, setKey);
    }

    void Disconnect(Gamepad& pad, const SetKey& setKey) {
        // The hand-over must run before the fields are cleared: MakeCurrent reads this pad's held_
        // to know which keys to let go, and they would stay down otherwise. With no other pad
        // connected, `next` stays null and all held buttons are released.
        if (&pad == current) {
            Gamepad* next = nullptr;
            for (auto& other : pads) {
                if (other.get() == &pad || !other->connected_) continue;
                // With stamps 3 and 7 the pad stamped 7 takes over. On a tie, such as two pads
                // never used, the earlier in the list wins.
                if (next == nullptr || other->lastUse_ > next->lastUse_) next = other.get();
            }
            MakeCurrent(next, setKey);
        }
        pad.connected_ = false;
        pad.name_.clear();
        for (bool& held : pad.held_) held = false;
        pad.sticks_[0] = pad.sticks_[1] = Vector2();
        pad.triggers_[0] = pad.triggers_[1] = 0.0f;
        pad.dpadChangedLast_ = false;
        pad.lastUse_ = 0;
        // Not guarded, so callers must pass a connected pad.
        --connectedCount;
    }

    void Apply(const PadEvent& event, const SetKey& setKey) {
        if (event.type == PadEventType::ReleaseAll) {
            // Spare pads hold nothing, so SetButton returns at once for them. Sticks and triggers
            // keep their values.
            for (auto& pad : pads)
                for (int i = 0; i < GAMEPAD_BUTTON_COUNT; ++i) SetButton(*pad, i, false, setKey);
            return;
        }
        Gamepad* pad = Find(event.device);
        switch (event.type) {
            case PadEventType::Connect:
                // A pad connected again (or a new pad under the same id) starts from rest.
                if (pad != nullptr) {
                    // This also lowers connectedCount, which the increment below restores. If this
                    // pad was current and another is connected, that one takes over and keeps the
                    // role after the reconnect.
                    Disconnect(*pad, setKey);
                } else {
                    pad = Spare();
                }
                pad->connected_ = true;
                pad->device_ = event.device;
                pad->name_ = event.name;
                ++connectedCount;
                if (current == nullptr) Use(pad, setKey);
                break;
            case PadEventType::Disconnect:
                if (pad != nullptr) Disconnect(*pad, setKey);
                break;
            case PadEventType::Button:
                if (pad != nullptr) SetButton(*pad, event.index, event.down, setKey);
                break;
            case PadEventType::Stick:
                if (pad == nullptr) break;
                // Only a real change of the left stick takes Direction() away from the D-pad; a
                // backend repeating the same value does not.
                if (event.index == 0 && (event.vector.x != pad->sticks_[0].x || event.vector.y != pad->sticks_[0].y)) {
                    pad->dpadChangedLast_ = false;
                }
                pad->sticks_[event.index] = event.vector;
                // Tested per axis, not by length: (0.4, 0.4) is about 0.57 long but does not make
                // the pad current.
                if (std::fabs(event.vector.x) >= ACTIVATION || std::fabs(event.vector.y) >= ACTIVATION) {
                    Use(pad, setKey);
                }
                break;
            case PadEventType::Trigger:
                if (pad == nullptr) break;
                pad->triggers_[event.index] = event.value;
                if (event.value >= ACTIVATION) Use(pad, setKey);
                break;
            case PadEventType::ReleaseAll: break;
        }
    }
};

namespace {

GamepadState& PadState() {
    static GamepadState* state = new GamepadState();  // never destroyed: queries may come from static destructors
    // The static's initializer runs once, so Gamepad::Reset is registered on the first call only.
    [[maybe_unused]] static const bool reset = ProcessState::Register(&Gamepad::Reset);
    return *state;
}

}  // namespace

std::string_view GamepadButtonName(GamepadButton button) {
    return ValidButton(button) ? BUTTON_NAMES[static_cast<std::size_t>(button)] : std::string_view();
}

bool GamepadButtonFromName(std::string_view name, GamepadButton& button) {
    std::string lower(name);
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF.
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
    // The readers are null until the first InternalBeginFrame, and buttons then read as not
    // pressed. SetKeys always sets both key codes together, so asking for one is enough.
    return read && read(Joystick1Button(static_cast<int>(button)));
}
}  // namespace

bool GamepadButtonControl::IsPressed() const { return ReadKey(PadState().keys.held, button_); }
bool GamepadButtonControl::WasPressedThisFrame() const { return ReadKey(PadState().keys.down, button_); }
bool GamepadButtonControl::WasReleasedThisFrame() const { return ReadKey(PadState().keys.up, button_); }

Gamepad::Gamepad() = default;

Gamepad* Gamepad::Current() { return PadState().current; }

int Gamepad::Count() { return PadState().connectedCount; }

Vector2 Gamepad::Dpad() const {
    // Opposite buttons cancel: Left and Right together give 0, while Right and Up give (1, 1). The
    // values come from the key table, so they follow the current pad even when asked of another
    // one.
    auto held = [](GamepadButton b) { return Controls()[static_cast<std::size_t>(b)].IsPressed() ? 1.0f : 0.0f; };
    return {held(GamepadButton::DpadRight) - held(GamepadButton::DpadLeft),
            held(GamepadButton::DpadUp) - held(GamepadButton::DpadDown)};
}

Vector2 Gamepad::Direction() const { return dpadChangedLast_ ? Dpad() : sticks_[0]; }

const GamepadButtonControl& Gamepad::Button(GamepadButton button) const {
    // An invalid button falls back to index 0, South, so the reference can always be used.
    return Controls()[ValidButton(button) ? static_cast<std::size_t>(button) : 0];
}

bool Gamepad::AnyButtonPressed() const {
    for (const auto& control : Controls())
        if (control.IsPressed()) return true;
    return false;
}

void Gamepad::QueueConnect(int device, std::string name) {
    PadEvent event;
    event.type = PadEventType::Connect;
    event.device = device;
    event.name = std::move(name);
    PadState().Enqueue(std::move(event));
}

void Gamepad::QueueDisconnect(int device) {
    PadEvent event;
    event.type = PadEventType::Disconnect;
    event.device = device;
    PadState().Enqueue(std::move(event));
}

void Gamepad::QueueButton(int device, GamepadButton button, bool down) {
    // Dropped here because Apply uses the index on held_ without a check.
    if (!ValidButton(button)) return;
    PadEvent event;
    event.type = PadEventType::Button;
    event.device = device;
    event.index = static_cast<int>(button);
    event.down = down;
    PadState().Enqueue(std::move(event));
}

void Gamepad::QueueStick(int device, GamepadSide side, Vector2 value) {
    if (side != GamepadSide::Left && side != GamepadSide::Right) return;
    PadEvent event;
    event.type = PadEventType::Stick;
    event.device = device;
    event.index = static_cast<int>(side);
    // Each axis is clamped on its own, so a full diagonal (1, 1) passes with a length of about
    // 1.41.
    event.vector = {std::clamp(Finite(value.x), -1.0f, 1.0f), std::clamp(Finite(value.y), -1.0f, 1.0f)};
    PadState().Enqueue(std::move(event));
}

void Gamepad::QueueTrigger(int device, GamepadSide side, float value) {
    if (side != GamepadSide::Left && side != GamepadSide::Right) return;
    PadEvent event;
    event.type = PadEventType::Trigger;
    event.device = device;
    event.index = static_cast<int>(side);
    event.value = std::clamp(Finite(value), 0.0f, 1.0f);
    PadState().Enqueue(std::move(event));
}

// Going through the queue keeps the order: presses queued before this are let go, later ones stay
// down.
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
        // The lock covers only the swap, so setKey runs without it. An event queued while the
        // batch is applied waits for the next frame.
        events.swap(state.queue);
    }
    for (const auto& event : events) state.Apply(event, setKey);
}

// Pads are disconnected rather than freed, so they are reused and old pointers read a pad at rest.
// The key readers stay as the last frame set them.
void Gamepad::Reset() {
    auto& state = PadState();
    {
        std::lock_guard lock(state.queueMutex);
        state.queue.clear();
    }
    // Input::Reset clears the key table itself.
    for (auto& pad : state.pads)
        if (pad->connected_) state.Disconnect(*pad, [](KeyCode, bool) {});
    state.current = nullptr;
    state.uses = 0;
}

}  // namespace engine
