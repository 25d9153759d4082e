/*
 * Takes everything waiting in SDL's queue and turns it, event by event, into queued input and
 * runtime notifications. Positions from the mouse and from fingers go through one conversion to
 * screen pixels. Remembered minimise and focus flags turn SDL's overlapping window events into one
 * notification per real change. The mouse touch and the fingers draw their ids from one shared
 * list, which has to match the touches that are down, so an id is freed only after its release is
 * queued.
 */
#include "engine/platform/sdl/SdlEventPump.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/platform/sdl/SdlGamepads.h"
#include "engine/platform/sdl/SdlKeys.h"
#include "engine/platform/sdl/SdlWindow.h"

namespace engine {
namespace {

constexpr int EVENT_BATCH = 64;

// Mouse buttons in the game's numbering: 0 left, 1 right, 2 middle, then the side buttons.
int MouseButtonIndex(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        case SDL_BUTTON_X1: return 3;
        case SDL_BUTTON_X2: return 4;
        // Further buttons keep SDL's order, shifted to start at 0: button 6 gives 5 if
        // MOUSE_BUTTON_COUNT is above 5, otherwise -1, which callers take as no button.
        default: return button - 1 < MOUSE_BUTTON_COUNT ? button - 1 : -1;
    }
}

bool TogglesFullScreen(const SDL_KeyboardEvent& key) {
    // Without this a held F11 would flip the mode on each key repeat.
    if (key.repeat != 0) return false;
    bool altEnter =
        (key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT) != 0;
    return altEnter || key.keysym.sym == SDLK_F11;
}

}  // namespace

SdlEventPump::SdlEventPump(SdlWindow& window) : window_(window), pads_(std::make_unique<SdlGamepads>()) {
    // Read once here, so a touch device plugged in later does not change the setting.
    Input::SetMultiTouchEnabled(SDL_GetNumTouchDevices() > 0);
    // Starting from the window's real state keeps a first SHOWN event on a visible window from
    // sending an unpause.
    minimized_ = window.Minimized();
}

SdlEventPump::~SdlEventPump() = default;

void SdlEventPump::Pump() {
    // One pump of the system's queue (which also reads the pads), then everything waiting, in batches.
    SDL_PumpEvents();
    SDL_Event batch[EVENT_BATCH];
    int count;
    // An SDL error gives a negative count and ends the loop as an empty queue does. Events that a
    // handler adds meanwhile are taken by a later round.
    while ((count = SDL_PeepEvents(batch, EVENT_BATCH, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT)) > 0) {
        for (int i = 0; i < count; ++i) Handle(batch[i]);
    }
}

void SdlEventPump::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: Application::Quit(); break;
        case SDL_WINDOWEVENT: HandleWindowEvent(event); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: HandleKey(event); break;
        case SDL_TEXTINPUT: Input::QueueText(event.text.text); break;
        case SDL_MOUSEMOTION: HandleMouseMotion(event); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: HandleMouseButton(event); break;
        case SDL_MOUSEWHEEL: {
            // A flipped wheel reports opposite signs, so they are turned back here: a flipped 1.5
            // is queued as -1.5.
            float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            Input::QueueScroll(Vector2(event.wheel.preciseX * sign, event.wheel.preciseY * sign));
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: HandleFinger(event); break;
        default: pads_->Handle(event); break;
    }
}

void SdlEventPump::HandleWindowEvent(const SDL_Event& event) {
    if (event.window.windowID != window_.WindowId()) return;
    switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: Application::Quit(); break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            // Minimising can bring both MINIMIZED and HIDDEN; the flag lets only the first of them
            // pause the runtime. The way back works alike.
            if (minimized_) break;
            minimized_ = true;
            Runtime::Get().NotifyPause(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
            if (!minimized_) break;
            minimized_ = false;
            Runtime::Get().NotifyPause(false);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (focused_) break;
            focused_ = true;
            Runtime::Get().NotifyFocus(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            if (!focused_) break;
            focused_ = false;
            // The releases are queued before the runtime is told, so they are already in the queue
            // when focus callbacks run.
            LoseFocus();
            Runtime::Get().NotifyFocus(false);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED: window_.RefreshMetrics(); break;
        default: break;
    }
}

void SdlEventPump::LoseFocus() {
    // The releases of whatever is held now go to another window; let go of everything here.
    Input::QueueReleaseAll();
    // These three are cleared together: a touch still remembered here after its id left
    // usedTouchIds_ could share that id with a new touch.
    mouseTouch_ = -1;
    fingers_.clear();
    usedTouchIds_.clear();
}

void SdlEventPump::HandleKey(const SDL_Event& event) {
    const SDL_KeyboardEvent& key = event.key;
    if (event.type == SDL_KEYDOWN && TogglesFullScreen(key)) {
        Screen::SetFullScreen(!Screen::FullScreen());
        return;
    }
    // Input gets one press however long the key is held. Repeated characters still arrive, as
    // SDL_TEXTINPUT events.
    if (key.repeat != 0) return;
    KeyCode code;
    if (!KeyCodeFromSdlKey(key.keysym.sym, code)) return;
    Input::QueueKey(code, event.type == SDL_KEYDOWN);
}

// Scales to pixels, then flips y. The -1 puts the top row at height - 1 and, at scale 1, the
// bottom row at 0. With scale 2 and a drawable 1440 pixels high, (100, 50) becomes (200, 1439 -
// 100) = (200, 1339).
Vector2 SdlEventPump::ToScreen(float x, float y) const {
    float scale = window_.PixelScale();
    float height = static_cast<float>(window_.DrawableHeight());
    return Vector2(x * scale, height - 1.0f - y * scale);
}

void SdlEventPump::HandleMouseMotion(const SDL_Event& event) {
    mouse_ = ToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
    Input::QueueMousePosition(mouse_);
    // Motion that SDL makes from a finger moves the pointer but not the mouse's touch, as the
    // finger has a touch of its own.
    if (mouseTouch_ >= 0 && event.motion.which != SDL_TOUCH_MOUSEID) Input::QueueTouch(mouseTouch_, mouse_, true);
}

void SdlEventPump::HandleMouseButton(const SDL_Event& event) {
    const SDL_MouseButtonEvent& button = event.button;
    bool down = event.type == SDL_MOUSEBUTTONDOWN;
    mouse_ = ToScreen(static_cast<float>(button.x), static_cast<float>(button.y));
    Input::QueueMousePosition(mouse_);
    int index = MouseButtonIndex(button.button);
    if (index >= 0) Input::QueueMouseButton(index, down);
    // A finger already makes its own touch; SDL's mouse made from it only moves the pointer and presses button 0.
    if (index != 0 || button.which == SDL_TOUCH_MOUSEID) return;
    // A press while the touch exists keeps the same id, and a release after the focus was lost
    // finds -1 and queues no second end.
    if (down && mouseTouch_ < 0) {
        mouseTouch_ = TakeTouchId();
        Input::QueueTouch(mouseTouch_, mouse_, true);
    } else if (!down && mouseTouch_ >= 0) {
        Input::QueueTouch(mouseTouch_, mouse_, false);
        FreeTouchId(mouseTouch_);
        mouseTouch_ = -1;
    }
}

// ToScreen expects desktop units, so the fraction is multiplied by the drawable's size and divided
// by the scale first. At x = 0.5 on a drawable 2560 pixels wide with scale 2 that is 640 units,
// which ToScreen turns into pixel 1280.
void SdlEventPump::HandleFinger(const SDL_Event& event) {
    const SDL_TouchFingerEvent& t = event.tfinger;
    // Finger positions are fractions of the window.
    Vector2 position = ToScreen(t.x * static_cast<float>(window_.DrawableWidth()) / window_.PixelScale(),
                                t.y * static_cast<float>(window_.DrawableHeight()) / window_.PixelScale());
    // Device and finger are compared together, so equal finger ids on two devices stay apart.
    auto it = std::find_if(fingers_.begin(), fingers_.end(),
                           [&](const Finger& f) { return f.device == t.touchId && f.finger == t.fingerId; });
    if (event.type == SDL_FINGERDOWN) {
        if (it != fingers_.end()) return;  // already down
        int id = TakeTouchId();
        fingers_.push_back({t.touchId, t.fingerId, id});
        Input::QueueTouch(id, position, true);
        return;
    }
    if (it == fingers_.end()) return;  // a finger that went down before the focus left
    Input::QueueTouch(it->id, position, event.type == SDL_FINGERMOTION);
    if (event.type == SDL_FINGERUP) {
        FreeTouchId(it->id);
        fingers_.erase(it);
    }
}

// Gives the lowest free id: with 0 and 2 in use it returns 1. The caller has to hand it back
// through FreeTouchId, or it stays taken until the focus is lost.
int SdlEventPump::TakeTouchId() {
    int id = 0;
    while (std::find(usedTouchIds_.begin(), usedTouchIds_.end(), id) != usedTouchIds_.end()) ++id;
    usedTouchIds_.push_back(id);
    return id;
}

void SdlEventPump::FreeTouchId(int id) {
    usedTouchIds_.erase(std::remove(usedTouchIds_.begin(), usedTouchIds_.end(), id), usedTouchIds_.end());
}

}  // namespace engine
