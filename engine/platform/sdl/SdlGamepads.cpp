/*
 * Keeps a table of open SDL controllers and turns their events into queued pad input. A pad enters
 * the table when it is added, and from then on its button and axis events are passed on; events
 * for an id not in the table are swallowed. Arrival also replays the pad's present state through
 * the same axis path that later motion events use. Each table entry owns one SDL handle, closed on
 * removal or with the object, so the object has to go before SDL's controller subsystem shuts
 * down.
 */
#include "engine/platform/sdl/SdlGamepads.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Logger.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

// The library's button for an SDL controller button; false for the ones it has none for (guide, stick clicks,
// paddles, touch pad).
bool LibraryButton(int sdlButton, GamepadButton& button) {
    // `button` is written only when the result is true, so callers must test the result before
    // they read it.
    switch (sdlButton) {
        case SDL_CONTROLLER_BUTTON_A: button = GamepadButton::South; return true;
        case SDL_CONTROLLER_BUTTON_B: button = GamepadButton::East; return true;
        case SDL_CONTROLLER_BUTTON_X: button = GamepadButton::West; return true;
        case SDL_CONTROLLER_BUTTON_Y: button = GamepadButton::North; return true;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: button = GamepadButton::LeftShoulder; return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: button = GamepadButton::RightShoulder; return true;
        case SDL_CONTROLLER_BUTTON_BACK: button = GamepadButton::Select; return true;
        case SDL_CONTROLLER_BUTTON_START: button = GamepadButton::Start; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: button = GamepadButton::DpadUp; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: button = GamepadButton::DpadDown; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: button = GamepadButton::DpadLeft; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: button = GamepadButton::DpadRight; return true;
        default: return false;
    }
}

// -32768..32767 to -1..1 (both ends reach 1 exactly).
float AxisValue(Sint16 raw) { return std::max(-1.0f, static_cast<float>(raw) / 32767.0f); }

// Pushes one axis into the library: sticks with up positive, triggers 0..1; the raw pad axis (index = SDL's axis
// number) gets the same value for the named joystick axes with their dead zones.
void FeedAxis(SDL_GameController* controller, int device, int axis) {
    // Reads the pad's present state instead of the event's value, so a change on one stick axis
    // can be sent with the other axis as a whole vector.
    auto value = [&](SDL_GameControllerAxis a) { return AxisValue(SDL_GameControllerGetAxis(controller, a)); };
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
        case SDL_CONTROLLER_AXIS_LEFTY:
            // SDL's y grows downward. A stick pushed fully up reads -32768, which AxisValue clamps
            // to -1 and the minus sign turns into 1.
            Gamepad::QueueStick(device, GamepadSide::Left,
                                Vector2(value(SDL_CONTROLLER_AXIS_LEFTX), -value(SDL_CONTROLLER_AXIS_LEFTY)));
            break;
        case SDL_CONTROLLER_AXIS_RIGHTX:
        case SDL_CONTROLLER_AXIS_RIGHTY:
            Gamepad::QueueStick(device, GamepadSide::Right,
                                Vector2(value(SDL_CONTROLLER_AXIS_RIGHTX), -value(SDL_CONTROLLER_AXIS_RIGHTY)));
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            Gamepad::QueueTrigger(device, GamepadSide::Left, value(SDL_CONTROLLER_AXIS_TRIGGERLEFT));
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            Gamepad::QueueTrigger(device, GamepadSide::Right, value(SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
            break;
        default: return;
    }
    // The raw axis needs the same flip as the stick vector, or the two would disagree about up.
    bool vertical = axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY;
    float v = value(static_cast<SDL_GameControllerAxis>(axis));
    Input::QueuePadAxis(axis, vertical ? -v : v);
}

}  // namespace

SdlGamepads::~SdlGamepads() {
    // The library is told before the handle closes, the same order as in Remove.
    for (auto& [id, controller] : open_) {
        Gamepad::QueueDisconnect(id);
        SDL_GameControllerClose(controller);
    }
}

bool SdlGamepads::Handle(const SDL_Event& event) {
    switch (event.type) {
        // SDL puts different numbers in `which`: a device index when a pad is added, the joystick
        // instance id when it is removed. Only the instance id may be looked up in open_.
        case SDL_CONTROLLERDEVICEADDED: Add(event.cdevice.which); return true;
        case SDL_CONTROLLERDEVICEREMOVED: Remove(event.cdevice.which); return true;
        case SDL_JOYDEVICEADDED:
            // A device with a mapping is also announced as a controller, and Add opens it then;
            // here it needs nothing.
            if (!SDL_IsGameController(event.jdevice.which)) {
                const char* name = SDL_JoystickNameForIndex(event.jdevice.which);
                std::string label = name != nullptr ? name : "unnamed device";
                // insert reports true only for a new label, so replugging a device logs nothing
                // more. Devices without a name share one label and one line.
                if (unmappedLogged_.insert(label).second) {
                    Logger::Warning("Pad \"" + label + "\" has no game-controller mapping and is not used.");
                }
            }
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            GamepadButton button;
            // The pad must be open: a late event from a removed pad would otherwise queue a button
            // for an id already disconnected.
            if (open_.count(event.cbutton.which) != 0 && LibraryButton(event.cbutton.button, button)) {
                Gamepad::QueueButton(event.cbutton.which, button, event.type == SDL_CONTROLLERBUTTONDOWN);
            }
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            auto it = open_.find(event.caxis.which);
            if (it != open_.end()) FeedAxis(it->second, it->first, event.caxis.axis);
            return true;
        }
        default: return false;
    }
}

void SdlGamepads::Add(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) {
        Logger::Warning(std::string("A pad could not be opened: ") + SDL_GetError());
        return;
    }
    int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    // SDL counts how often a controller is opened, so closing this second open leaves the handle
    // in the table valid.
    if (open_.count(id) != 0) {
        // Announced twice (present at start-up and added): it is open already.
        SDL_GameControllerClose(controller);
        return;
    }
    open_[id] = controller;
    const char* name = SDL_GameControllerName(controller);
    std::string label = name != nullptr ? name : "Game pad";
    // The connect is queued before any state, so the buttons and axes below refer to an id already
    // announced.
    Gamepad::QueueConnect(id, label);
    Logger::Info("Pad connected: " + label + ".");
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
        GamepadButton button;
        if (LibraryButton(b, button) &&
            SDL_GameControllerGetButton(controller, static_cast<SDL_GameControllerButton>(b))) {
            Gamepad::QueueButton(id, button, true);
        }
    }
    // Axes are sent even at rest, while the loop above sends only the buttons that are held.
    for (int axis = 0; axis < SDL_CONTROLLER_AXIS_MAX; ++axis) FeedAxis(controller, id, axis);
}

void SdlGamepads::Remove(int instanceId) {
    auto it = open_.find(instanceId);
    // A pad that never opened has no entry, so its removal queues and logs nothing.
    if (it == open_.end()) return;
    Gamepad::QueueDisconnect(instanceId);
    SDL_GameControllerClose(it->second);
    open_.erase(it);
    Logger::Info("Pad disconnected.");
}

}  // namespace engine
