/*
 * Turns queued input events into per-frame tables that the static queries read. The Queue
 * functions append a QueuedEvent; BeginFrame feeds the script, takes the queue, clears the
 * previous edges, applies the events in order, lets the gamepad add its buttons, and recomputes
 * the axes last from the settled tables. The state lives in one InputState reached through
 * Inputs(). Its mutex covers the queue alone, so BeginFrame, the queries and the configuration
 * calls belong on one thread. A release or touch end that arrives in the same batch as its start
 * is put off to the next frame.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>
#include <unordered_map>

#include "engine/core/Logger.h"
#include "engine/core/ProcessState.h"
#include "engine/input/Gamepad.h"
#include "engine/input/ScriptedInput.h"

namespace engine {
namespace {

enum class EventType { Key, MousePosition, Scroll, Touch, Text, PadAxis, ReleaseAll };

// One shape serves every kind of event, and the type decides which fields count: Touch uses code,
// vector and down, Scroll uses vector alone, and ReleaseAll needs nothing but its type.
struct QueuedEvent {
    EventType type = EventType::Key;
    int code = 0;  // key code, finger id or pad axis
    bool down = false;
    Vector2 vector;
    float value = 0.0f;
    std::string text;
};

struct TouchState {
    Touch touch;
    // Where the finger was when the frame started. Deltas are measured from here, not from the
    // previous event, so several moves in one frame add up.
    Vector2 frameStart;
    // Ended (or canceled) in the frame it began: it is reported Began first and the end follows next frame.
    bool pendingEnd = false;
    TouchPhase pendingPhase = TouchPhase::Ended;
    Vector2 pendingPosition;
};

struct AxisState {
    InputAxis config;
    // The slot order is a contract between InstallAxes, which fills it, and UpdateAxis, which
    // reads slots 0 and 2 as positive and 1 and 3 as negative.
    std::array<int, 4> keys{};  // positive, negative, alt positive, alt negative; 0 = none
    // The smoothed value is carried from frame to frame, with inversion already applied.
    float value = 0.0f;
    float raw = 0.0f;
};

struct InputState {
    std::mutex queueMutex;  // the platform may queue from another thread
    std::vector<QueuedEvent> queue;

    std::array<bool, KEY_CODE_LIMIT> held{};
    std::array<bool, KEY_CODE_LIMIT> down{};
    std::array<bool, KEY_CODE_LIMIT> up{};
    // Keys that went down and up in one batch. They stay held until the next BeginFrame turns the
    // mark into an Up edge.
    std::array<bool, KEY_CODE_LIMIT> pendingRelease{};
    // Equals the number of true entries in held, so AnyKey needs no scan. Code that changes held
    // must adjust it too.
    int heldCount = 0;
    bool anyDown = false;

    Vector2 mouse;
    Vector2 previousMouse;
    bool hasMouse = false;
    Vector2 scroll;

    std::vector<TouchState> touchStates;
    // The public copy of touchStates, rebuilt by BeginFrame without the bookkeeping fields.
    std::vector<Touch> touches;
    // Touch events that arrived while their finger's previous touch was still ending. They are
    // replayed before the next frame's new events, which keeps each finger's events in order.
    std::vector<QueuedEvent> carriedTouchEvents;
    bool multiTouch = false;

    std::array<float, Input::PAD_AXIS_COUNT> padAxes{};
    std::vector<AxisState> axes;
    // Maps a name to positions in axes. Several entries may share a name, hence the list.
    std::unordered_map<std::string, std::vector<int>> axisIndex;

    std::string text;

    std::shared_ptr<ScriptedInput> script;
    int scriptFrame = 0;
};

// Declared ahead because Inputs() installs the default axes while it builds the state.
void InstallAxes(InputState& state, std::vector<InputAxis> axes, bool& ok);

InputState& Inputs() {
    static InputState* state = [] {
        auto* s = new InputState();  // never destroyed: queries may come from static destructors
        bool ok = true;
        // Takes the new object directly: a call to Inputs() from in here would re-enter the
        // initialization of the same static.
        InstallAxes(*s, Input::DefaultAxes(), ok);
        return s;
    }();
    // Being a static, this registers Reset once, on first use of the state.
    [[maybe_unused]] static const bool reset = ProcessState::Register(&Input::Reset);
    return *state;
}

// Code 0 is excluded because it stands for "no key" in the axis slots.
bool ValidKey(int code) { return code > 0 && code < KEY_CODE_LIMIT; }

// Codes outside the table answer false instead of indexing past it.
bool QueryKey(const std::array<bool, KEY_CODE_LIMIT>& table, KeyCode key) {
    int code = static_cast<int>(key);
    return ValidKey(code) && table[static_cast<std::size_t>(code)];
}

bool ResolveName(std::string_view name, KeyCode& key) {
    if (KeyCodeFromName(name, key)) return true;
    Logger::Error("Input key \"" + std::string(name) + "\" is unknown.");
    return false;
}

// The returned list belongs to axisIndex and stays valid until InstallAxes clears it. A missing
// name is logged on every query.
const std::vector<int>* FindAxis(std::string_view name) {
    auto& state = Inputs();
    auto it = state.axisIndex.find(std::string(name));
    if (it == state.axisIndex.end()) {
        Logger::Error("Input axis \"" + std::string(name) + "\" is not set up.");
        return nullptr;
    }
    return &it->second;
}

// Marks a key held and raises its Down edge. heldCount rises only on the change from not held to
// held, so repeated down events for one key count once.
void Press(InputState& state, int code) {
    auto i = static_cast<std::size_t>(code);
    if (state.pendingRelease[i]) {
        // Released and pressed again before the release was shown: keep it held and drop the stale release.
        state.pendingRelease[i] = false;
    }
    if (state.held[i]) return;  // key repeat
    state.held[i] = true;
    state.down[i] = true;
    ++state.heldCount;
    state.anyDown = true;
}

// A key held since an earlier frame goes up at once; one that went down in this frame keeps its
// held state and is finished by the next BeginFrame. A release for a key that isn't held is
// dropped, so heldCount cannot fall below 0.
void Release(InputState& state, int code) {
    auto i = static_cast<std::size_t>(code);
    if (!state.held[i]) return;
    if (state.down[i]) {
        // Pressed in this same batch: show the press for this frame and the release in the next.
        state.pendingRelease[i] = true;
        return;
    }
    state.held[i] = false;
    state.up[i] = true;
    --state.heldCount;
}

TouchState* FindTouch(InputState& state, int fingerId) {
    for (auto& touch : state.touchStates) {
        if (touch.touch.fingerId == fingerId) return &touch;
    }
    return nullptr;
}

// True once the finger's end is known, whether it is already shown as the phase or still waiting
// in pendingEnd.
bool Ending(const TouchState& touch) {
    return touch.pendingEnd || touch.touch.phase == TouchPhase::Ended || touch.touch.phase == TouchPhase::Canceled;
}

// Ends a touch now, or stores the end if the touch began in this frame. The position is stored as
// well, so the movement up to the lift shows in the next frame's delta.
void EndTouch(TouchState& touch, Vector2 position, TouchPhase phase) {
    if (touch.touch.phase == TouchPhase::Began) {
        touch.pendingEnd = true;
        touch.pendingPhase = phase;
        touch.pendingPosition = position;
        return;
    }
    touch.touch.phase = phase;
    touch.touch.position = position;
    touch.touch.deltaPosition = position - touch.frameStart;
}

// Applies one event to its finger. A finger tapped and put down again within one batch reports
// Began in frame 1, Ended in frame 2 and a new Began in frame 3; its second down is carried over
// twice on the way.
void ApplyTouch(InputState& state, const QueuedEvent& event, std::vector<QueuedEvent>& carry) {
    TouchState* touch = FindTouch(state, event.code);
    if (touch != nullptr && Ending(*touch)) {
        // The finger's previous touch is still being reported as over; its next touch starts next frame.
        carry.push_back(event);
        return;
    }
    // An up event for a finger that isn't tracked has nothing to end and is ignored.
    if (!event.down) {
        if (touch != nullptr) EndTouch(*touch, event.vector, TouchPhase::Ended);
        return;
    }
    if (touch == nullptr) {
        TouchState fresh;
        fresh.touch.fingerId = event.code;
        fresh.touch.position = event.vector;
        fresh.touch.phase = TouchPhase::Began;
        fresh.touch.tapCount = 1;
        fresh.frameStart = event.vector;
        state.touchStates.push_back(fresh);
        return;
    }
    touch->touch.position = event.vector;
    touch->touch.deltaPosition = event.vector - touch->frameStart;
    // A touch that began in this frame keeps Began even if it moves, so callers don't miss its
    // start; only its position and delta change.
    if (touch->touch.phase != TouchPhase::Began) {
        // Compared with the start of the frame: a finger going from (10, 10) to (15, 10) and back
        // in one batch ends as Stationary with a zero delta.
        bool moved = event.vector.x != touch->frameStart.x || event.vector.y != touch->frameStart.y;
        touch->touch.phase = moved ? TouchPhase::Moved : TouchPhase::Stationary;
    }
}

// Goes through the normal release paths, so the usual edges are reported. A key pressed in this
// same batch still shows Down now and Up in the next frame.
void ReleaseEverything(InputState& state) {
    for (int code = 1; code < KEY_CODE_LIMIT; ++code) Release(state, code);
    for (auto& touch : state.touchStates) {
        // Touches already ending keep their own phase, so a real Ended isn't turned into Canceled.
        if (!Ending(touch)) EndTouch(touch, touch.touch.position, TouchPhase::Canceled);
    }
}

// Moves the touches on to a new frame before any event is applied: drops those whose end has been
// shown, then brings up the stored ends. Whatever gets no event in this frame stays Stationary.
void StartTouchFrame(InputState& state) {
    auto& list = state.touchStates;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](const TouchState& t) {
                                  return !t.pendingEnd &&
                                         (t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled);
                              }),
               list.end());
    for (auto& touch : list) {
        // Taken before a stored end moves the position, so the old place remains the reference.
        touch.frameStart = touch.touch.position;
        touch.touch.deltaPosition = Vector2();
        if (touch.pendingEnd) {
            touch.pendingEnd = false;
            touch.touch.phase = touch.pendingPhase;
            // Must come before the next line overwrites the position, or the delta would be zero.
            touch.touch.deltaPosition = touch.pendingPosition - touch.touch.position;
            touch.touch.position = touch.pendingPosition;
        } else {
            touch.touch.phase = TouchPhase::Stationary;
        }
    }
}

float MoveTowards(float current, float target, float maxDelta) {
    if (maxDelta <= 0.0f || std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

// Recomputes one axis from the frame's final tables. Key axes ramp over time using dt; mouse and
// pad axes are computed afresh, because their input is already a movement or a position.
void UpdateAxis(InputState& state, AxisState& axis, float dt, Vector2 mouseDelta) {
    const InputAxis& c = axis.config;
    float sign = c.invert ? -1.0f : 1.0f;
    switch (c.kind) {
        case InputAxisKind::KeyOrMouseButton: {
            auto held = [&](int slot) { return axis.keys[slot] != 0 && state.held[axis.keys[slot]]; };
            // The main and alternative keys of one direction count once, and opposite directions
            // cancel out: right and d together give 1, right and left together give 0.
            float target = (held(0) || held(2) ? 1.0f : 0.0f) - (held(1) || held(3) ? 1.0f : 0.0f);
            float value = axis.value * sign;  // smoothing runs on the uninverted value
            // With value 0.6, target -1 and a step of 0.3, snapping gives -0.3 in this frame;
            // without it the value would only drop to 0.3.
            if (c.snap && target != 0.0f && value * target < 0.0f) value = 0.0f;
            if (target != 0.0f) {
                value = c.sensitivity > 0.0f ? MoveTowards(value, target, c.sensitivity * dt) : target;
            } else {
                value = c.gravity > 0.0f ? MoveTowards(value, 0.0f, c.gravity * dt) : 0.0f;
            }
            // Multiplying by the sign again restores the inversion that was taken out above, since
            // the sign is 1 or -1.
            axis.value = value * sign;
            axis.raw = target * sign;
            break;
        }
        case InputAxisKind::MouseMovement: {
            // An index outside 0 to 2 reads as no movement. InstallAxes reports such an entry but
            // still installs it.
            float delta = c.axis == 0 ? mouseDelta.x : c.axis == 1 ? mouseDelta.y : c.axis == 2 ? state.scroll.y : 0.0f;
            axis.value = axis.raw = delta * c.sensitivity * sign;
            break;
        }
        case InputAxisKind::JoystickAxis: {
            float v = (c.axis >= 0 && c.axis < Input::PAD_AXIS_COUNT) ? state.padAxes[c.axis] : 0.0f;
            float magnitude = std::fabs(v);
            if (magnitude < c.dead) {
                // The rest of the range is stretched so that the value starts at 0 at the edge of
                // the dead zone: with dead 0.2, a reading of -0.6 becomes -(0.6 - 0.2) / 0.8 =
                // -0.5. A dead zone of 1 or more skips this, as the divisor would be zero or
                // negative.
                v = 0.0f;
            } else if (c.dead > 0.0f && c.dead < 1.0f) {
                v = std::copysign((magnitude - c.dead) / (1.0f - c.dead), v);
            }
            axis.value = axis.raw = v * c.sensitivity * sign;
            break;
        }
    }
}

// The largest-magnitude value among the entries of one name.
float AxisValue(std::string_view name, bool raw) {
    const auto* entries = FindAxis(name);
    if (entries == nullptr) return 0.0f;
    float best = 0.0f;
    for (int i : *entries) {
        const auto& axis = Inputs().axes[static_cast<std::size_t>(i)];
        float v = raw ? axis.raw : axis.value;
        // Compares magnitudes but keeps the sign: 0.4 and -0.7 give -0.7. On a tie the entry
        // configured first wins.
        if (std::fabs(v) > std::fabs(best)) best = v;
    }
    return best;
}

// Runs the test on the keys of every entry with this name, negative and alternative ones included,
// and stops at the first match.
template <class Test>
bool AnyButtonKey(std::string_view name, Test test) {
    const auto* entries = FindAxis(name);
    if (entries == nullptr) return false;
    for (int i : *entries) {
        const auto& axis = Inputs().axes[static_cast<std::size_t>(i)];
        // Key names are resolved for every kind of entry, so without this check a mouse or pad
        // axis with key names would act as a button.
        if (axis.config.kind != InputAxisKind::KeyOrMouseButton) continue;
        for (int key : axis.keys) {
            if (key != 0 && test(static_cast<std::size_t>(key))) return true;
        }
    }
    return false;
}

// The lock is held just for the append. The event has no effect until a BeginFrame takes the
// queue.
void Enqueue(QueuedEvent event) {
    auto& state = Inputs();
    std::lock_guard lock(state.queueMutex);
    state.queue.push_back(std::move(event));
}

// Replaces all axes, so smoothed values restart at 0. Faulty entries are logged and kept, which
// leaves their names known to queries; ok is set to false for them and is otherwise left as the
// caller set it.
void InstallAxes(InputState& state, std::vector<InputAxis> axes, bool& ok) {
    state.axes.clear();
    state.axisIndex.clear();
    for (auto& config : axes) {
        AxisState axis;
        const std::string* names[4] = {&config.positiveButton, &config.negativeButton, &config.altPositiveButton,
                                       &config.altNegativeButton};
        for (int slot = 0; slot < 4; ++slot) {
            // An empty name leaves the slot at 0, meaning no key, and is not an error.
            if (names[slot]->empty()) continue;
            KeyCode key;
            if (KeyCodeFromName(*names[slot], key)) {
                axis.keys[static_cast<std::size_t>(slot)] = static_cast<int>(key);
            } else {
                Logger::Error("Input axis \"" + config.name + "\": unknown key \"" + *names[slot] + "\".");
                ok = false;
            }
        }
        bool badIndex =
            (config.kind == InputAxisKind::MouseMovement && (config.axis < 0 || config.axis > 2)) ||
            (config.kind == InputAxisKind::JoystickAxis && (config.axis < 0 || config.axis >= Input::PAD_AXIS_COUNT));
        if (badIndex) {
            Logger::Error("Input axis \"" + config.name + "\": axis index " + std::to_string(config.axis) +
                          " does not exist.");
            ok = false;
        }
        axis.config = std::move(config);
        // The name is read from axis.config because config has just been moved from. The size
        // before the push is the new entry's index; an index survives the growth of the vector,
        // where a pointer might not.
        state.axisIndex[axis.config.name].push_back(static_cast<int>(state.axes.size()));
        state.axes.push_back(std::move(axis));
    }
}

}  // namespace

bool Input::GetKey(KeyCode key) { return QueryKey(Inputs().held, key); }
bool Input::GetKeyDown(KeyCode key) { return QueryKey(Inputs().down, key); }
bool Input::GetKeyUp(KeyCode key) { return QueryKey(Inputs().up, key); }

bool Input::GetKey(std::string_view name) {
    KeyCode key;
    // The short circuit matters: key has no value when the name could not be resolved.
    return ResolveName(name, key) && GetKey(key);
}
bool Input::GetKeyDown(std::string_view name) {
    KeyCode key;
    return ResolveName(name, key) && GetKeyDown(key);
}
bool Input::GetKeyUp(std::string_view name) {
    KeyCode key;
    return ResolveName(name, key) && GetKeyUp(key);
}

bool Input::AnyKey() { return Inputs().heldCount > 0; }
bool Input::AnyKeyDown() { return Inputs().anyDown; }

bool Input::GetMouseButton(int button) {
    // The range is checked before the number is turned into a key code, so a bad button number
    // cannot read some other key.
    return button >= 0 && button < MOUSE_BUTTON_COUNT && GetKey(MouseButtonKey(button));
}
bool Input::GetMouseButtonDown(int button) {
    return button >= 0 && button < MOUSE_BUTTON_COUNT && GetKeyDown(MouseButtonKey(button));
}
bool Input::GetMouseButtonUp(int button) {
    return button >= 0 && button < MOUSE_BUTTON_COUNT && GetKeyUp(MouseButtonKey(button));
}

Vector3 Input::MousePosition() {
    const auto& mouse = Inputs().mouse;
    return Vector3(mouse.x, mouse.y, 0.0f);
}
Vector2 Input::MouseScrollDelta() { return Inputs().scroll; }

int Input::TouchCount() { return static_cast<int>(Inputs().touches.size()); }

Touch Input::GetTouch(int index) {
    const auto& touches = Inputs().touches;
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        Logger::Error("Input touch index " + std::to_string(index) + " is out of range (" +
                      std::to_string(touches.size()) + " touches).");
        return Touch{};
    }
    return touches[static_cast<std::size_t>(index)];
}

// The reference stays valid, but BeginFrame and Reset rewrite the contents; copy the list to keep
// it beyond the frame.
const std::vector<Touch>& Input::Touches() { return Inputs().touches; }
bool Input::MultiTouchEnabled() { return Inputs().multiTouch; }
void Input::SetMultiTouchEnabled(bool enabled) { Inputs().multiTouch = enabled; }

float Input::GetAxis(std::string_view name) { return AxisValue(name, false); }
float Input::GetAxisRaw(std::string_view name) { return AxisValue(name, true); }

bool Input::GetButton(std::string_view name) {
    return AnyButtonKey(name, [](std::size_t key) { return Inputs().held[key]; });
}
bool Input::GetButtonDown(std::string_view name) {
    return AnyButtonKey(name, [](std::size_t key) { return Inputs().down[key]; });
}
bool Input::GetButtonUp(std::string_view name) {
    // Up only once the last of its keys is let go.
    return AnyButtonKey(name, [](std::size_t key) { return Inputs().up[key]; }) && !GetButton(name);
}
// Looks in the index directly rather than through FindAxis, so asking about an unknown name logs
// nothing.
bool Input::HasAxis(std::string_view name) { return Inputs().axisIndex.count(std::string(name)) != 0; }

// BeginFrame clears and refills this same string, so the reference doesn't preserve one frame's
// text.
const std::string& Input::InputString() { return Inputs().text; }

// The new axes read 0 until the next BeginFrame computes them, even if their keys are already
// held.
bool Input::ConfigureAxes(std::vector<InputAxis> axes) {
    bool ok = true;
    InstallAxes(Inputs(), std::move(axes), ok);
    return ok;
}

std::vector<InputAxis> Input::DefaultAxes() {
    // Takes negative before positive, the reverse of the field order in InputAxis.
    auto keys = [](std::string name, std::string negative, std::string positive, std::string altNegative,
                   std::string altPositive, float speed, bool snap) {
        InputAxis axis;
        axis.name = std::move(name);
        axis.negativeButton = std::move(negative);
        axis.positiveButton = std::move(positive);
        axis.altNegativeButton = std::move(altNegative);
        axis.altPositiveButton = std::move(altPositive);
        // One speed serves both directions: at 3 per second a full ramp takes a third of a second,
        // and at 1000 a frame of 1 ms or longer covers it in one step.
        axis.gravity = speed;
        axis.sensitivity = speed;
        axis.dead = 0.001f;
        axis.snap = snap;
        return axis;
    };
    auto mouse = [](std::string name, int index) {
        InputAxis axis;
        axis.name = std::move(name);
        axis.kind = InputAxisKind::MouseMovement;
        axis.axis = index;
        // A movement of 20 pixels in one frame gives an axis value of 2.
        axis.sensitivity = 0.1f;
        return axis;
    };
    return {
        keys("Horizontal", "left", "right", "a", "d", 3.0f, true),
        keys("Vertical", "down", "up", "s", "w", 3.0f, true),
        mouse("Mouse X", 0),
        mouse("Mouse Y", 1),
        mouse("Mouse ScrollWheel", 2),
        keys("Submit", "", "return", "", "joystick button 0", 1000.0f, false),
        keys("Cancel", "", "escape", "", "joystick button 1", 1000.0f, false),
    };
}

// The steps depend on their order: old edges are cleared before deferred releases raise new ones,
// touches are advanced before events reach them, and axes are computed after all events and pad
// buttons.
void Input::BeginFrame(float unscaledDeltaTime) {
    auto& state = Inputs();
    // Fed before the queue is taken, so what the script queues belongs to this frame, and outside
    // the lock, which Enqueue takes itself.
    if (state.script) state.script->Feed(state.scriptFrame++);

    std::vector<QueuedEvent> events;
    {
        std::lock_guard lock(state.queueMutex);
        // Swapping keeps the lock short. Events queued from here on wait for the next frame.
        events.swap(state.queue);
    }

    state.down.fill(false);
    state.up.fill(false);
    state.anyDown = false;
    // Finishes the releases put off in the last frame. This comes after the edge tables are
    // cleared, or the Up edge would be lost, and before new events, so a key pressed again in this
    // batch reports both Up and Down.
    for (int code = 1; code < KEY_CODE_LIMIT; ++code) {
        auto i = static_cast<std::size_t>(code);
        if (!state.pendingRelease[i]) continue;
        state.pendingRelease[i] = false;
        state.held[i] = false;
        state.up[i] = true;
        --state.heldCount;
    }
    // Several position events in one batch still give one delta, from the last frame's position to
    // the final one.
    state.previousMouse = state.mouse;
    state.scroll = Vector2();
    state.text.clear();
    StartTouchFrame(state);

    std::vector<QueuedEvent> carry;
    auto apply = [&](const QueuedEvent& event) {
        switch (event.type) {
            case EventType::Key:
                if (!ValidKey(event.code)) return;
                if (event.down) {
                    Press(state, event.code);
                } else {
                    Release(state, event.code);
                }
                break;
            case EventType::MousePosition:
                if (!state.hasMouse) state.previousMouse = event.vector;  // no jump from the origin
                state.mouse = event.vector;
                state.hasMouse = true;
                break;
            case EventType::Scroll: state.scroll += event.vector; break;
            case EventType::Touch: ApplyTouch(state, event, carry); break;
            case EventType::Text: state.text += event.text; break;
            case EventType::PadAxis:
                // A bad axis index is dropped here, not when it is queued.
                if (event.code >= 0 && event.code < PAD_AXIS_COUNT) state.padAxes[event.code] = event.value;
                break;
            case EventType::ReleaseAll: ReleaseEverything(state); break;
        }
    };
    std::vector<QueuedEvent> carried;
    // Emptied before the replay, since events whose finger is still ending are collected anew in
    // carry.
    carried.swap(state.carriedTouchEvents);
    for (const auto& event : carried) apply(event);
    for (const auto& event : events) apply(event);
    state.carriedTouchEvents = std::move(carry);
    // The pad's buttons are keys too (Joystick1Button n), with the same edge rules.
    GamepadKeyReader keys;
    // The readers look at the live tables, so they reflect the queued events already applied above
    // and any button changes made during the call.
    keys.held = [](KeyCode key) { return GetKey(key); };
    keys.down = [](KeyCode key) { return GetKeyDown(key); };
    keys.up = [](KeyCode key) { return GetKeyUp(key); };
    Gamepad::InternalBeginFrame(
        [&state](KeyCode key, bool down) {
            int code = static_cast<int>(key);
            if (!ValidKey(code)) return;
            if (down) {
                Press(state, code);
            } else {
                Release(state, code);
            }
        },
        keys);

    state.touches.clear();
    for (const auto& touch : state.touchStates) state.touches.push_back(touch.touch);

    // A NaN length would turn a ramping axis value into NaN, and that would persist from frame to
    // frame; anything not finite and positive becomes 0.
    float dt = std::isfinite(unscaledDeltaTime) && unscaledDeltaTime > 0.0f ? unscaledDeltaTime : 0.0f;
    Vector2 mouseDelta = state.mouse - state.previousMouse;
    for (auto& axis : state.axes) UpdateAxis(state, axis, dt, mouseDelta);
}

void Input::QueueKey(KeyCode key, bool down) {
    QueuedEvent event;
    event.type = EventType::Key;
    event.code = static_cast<int>(key);
    event.down = down;
    Enqueue(std::move(event));
}

void Input::QueueMouseButton(int button, bool down) {
    if (button < 0 || button >= MOUSE_BUTTON_COUNT) return;
    QueueKey(MouseButtonKey(button), down);
}

void Input::QueueMousePosition(Vector2 position) {
    QueuedEvent event;
    event.type = EventType::MousePosition;
    event.vector = position;
    Enqueue(std::move(event));
}

void Input::QueueScroll(Vector2 delta) {
    QueuedEvent event;
    event.type = EventType::Scroll;
    event.vector = delta;
    Enqueue(std::move(event));
}

void Input::QueueTouch(int fingerId, Vector2 position, bool down) {
    QueuedEvent event;
    event.type = EventType::Touch;
    event.code = fingerId;
    event.vector = position;
    event.down = down;
    Enqueue(std::move(event));
}

void Input::QueueText(std::string text) {
    QueuedEvent event;
    event.type = EventType::Text;
    event.text = std::move(text);
    Enqueue(std::move(event));
}

void Input::QueuePadAxis(int axis, float value) {
    QueuedEvent event;
    event.type = EventType::PadAxis;
    event.code = axis;
    // Tested for finiteness first because clamp lets NaN through.
    event.value = std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
    Enqueue(std::move(event));
}

void Input::QueueReleaseAll() {
    QueuedEvent event;
    event.type = EventType::ReleaseAll;
    Enqueue(std::move(event));
    Gamepad::InternalQueueReleaseAll();
}

// Counting restarts at 0 even if the same script is set again. A null script stops the feeding.
void Input::SetScript(std::shared_ptr<ScriptedInput> script) {
    auto& state = Inputs();
    state.script = std::move(script);
    state.scriptFrame = 0;
}

// The pointer is borrowed: SetScript and Reset give up the shared ownership behind it.
ScriptedInput* Input::Script() { return Inputs().script.get(); }

// Clears the existing object in place and writes the tables directly, so held keys vanish without
// an Up edge and touches without an Ended or Canceled phase.
void Input::Reset() {
    auto& state = Inputs();
    {
        std::lock_guard lock(state.queueMutex);
        state.queue.clear();
    }
    state.held.fill(false);
    state.down.fill(false);
    state.up.fill(false);
    state.pendingRelease.fill(false);
    state.heldCount = 0;
    state.anyDown = false;
    state.mouse = state.previousMouse = state.scroll = Vector2();
    state.hasMouse = false;
    state.touchStates.clear();
    state.touches.clear();
    state.carriedTouchEvents.clear();
    state.multiTouch = false;
    state.padAxes.fill(0.0f);
    state.text.clear();
    state.script.reset();
    state.scriptFrame = 0;
    Gamepad::Reset();
    bool ok = true;
    InstallAxes(state, DefaultAxes(), ok);
}

}  // namespace engine
