#pragma once

#include <chrono>

namespace engine {

// Keeps a real-time frame loop to Application::TargetFrameRate() (60 when unset) by sleeping after each frame.
// When the runtime's presenting backend paces frames itself (Runtime::PresentationPaces(), set while it swaps at
// the display's refresh) the pacer does not sleep, so frames are never paced twice. A slow frame is not caught up
// on: the next frame is due one frame length after it.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    FramePacer();
    // Call once after each frame; sleeps until the next one is due, unless something else paces.
    void EndFrame();
    // Whether EndFrame sleeps at present.
    static bool Sleeps();

private:
    Clock::time_point next_;
};

}  // namespace engine
