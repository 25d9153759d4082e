#pragma once

#include <memory>

#include "engine/core/Runtime.h"
#include "engine/platform/Window.h"

namespace engine {

// Runs the main window's part of each frame: its events are pumped first, before the frame's input is made from
// them, and the frame is presented at its end, after everything has drawn. The runtime owns it, and through it the
// window, so the window closes when the runtime shuts down.
class WindowSystem : public EngineSystem {
public:
    // Makes `window` the runtime's window (adding the system when needed); the previous one closes.
    static void Attach(std::unique_ptr<Window> window);
    // Closes the runtime's window.
    static void Detach();

    void PumpEvents();
    void FrameEnd() override;

private:
    std::unique_ptr<Window> window_;
};

}  // namespace engine
