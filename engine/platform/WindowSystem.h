#pragma once

#include <memory>

#include "engine/core/Runtime.h"
#include "engine/platform/Window.h"

namespace engine {

// Runs the main window's part of each frame: its events are pumped in the platform-events stage, before the
// frame's input is made from them, and the frame is presented at its end, after everything has drawn. While the
// window presents at the display's refresh it tells the runtime so, and the frame loop leaves the pacing to it.
// The window itself is one of the runtime's backends, so it closes after every object and system is gone.
class WindowSystem : public EngineSystem {
public:
    // Makes `window` the runtime's window (adding the system when needed); the previous one closes.
    static void Attach(std::unique_ptr<Window> window);
    // Closes the runtime's window.
    static void Detach();

    unsigned Stages() const override { return StageBit(EngineStage::PlatformEvents) | StageBit(EngineStage::FrameEnd); }
    void PlatformEvents() override;
    void FrameEnd() override;
};

}  // namespace engine
