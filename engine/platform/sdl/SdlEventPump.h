#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector2.h"

union SDL_Event;

namespace engine {

class SdlGamepads;
class SdlWindow;

// Drains SDL's event queue once per frame, before the frame's input is made, and hands each event on:
// keys, text, mouse and fingers to Input, pads to Gamepad (through SdlGamepads), size and display changes to the
// screen, minimise/restore to the runtime's pause calls, focus changes to its focus calls, and the close button to
// Application::Quit.
//
// The desktop plays as a touch device: the left mouse button also makes a touch (began on the press, moved or
// stationary while held, ended on the release), so every touch control works with a mouse. Touch ids are small
// numbers handed out lowest first and shared by fingers and that mouse touch.
class SdlEventPump {
public:
    explicit SdlEventPump(SdlWindow& window);
    ~SdlEventPump();

    void Pump();
    void Handle(const SDL_Event& event);

    // The touch id the left mouse button holds; -1 when it is not held.
    int MouseTouchId() const { return mouseTouch_; }

private:
    void HandleWindowEvent(const SDL_Event& event);
    void HandleKey(const SDL_Event& event);
    void HandleMouseMotion(const SDL_Event& event);
    void HandleMouseButton(const SDL_Event& event);
    void HandleFinger(const SDL_Event& event);
    void LoseFocus();
    // Window coordinates (desktop units, origin top left) to screen pixels (origin bottom left).
    Vector2 ToScreen(float x, float y) const;
    int TakeTouchId();
    void FreeTouchId(int id);

    SdlWindow& window_;
    std::unique_ptr<SdlGamepads> pads_;
    bool minimized_ = false;
    bool focused_ = true;
    Vector2 mouse_;
    int mouseTouch_ = -1;
    struct Finger {
        std::int64_t device;
        std::int64_t finger;
        int id;
    };
    std::vector<Finger> fingers_;
    std::vector<int> usedTouchIds_;
};

}  // namespace engine
