/*
 * Keeps a running deadline that moves on one frame length per call, so time spent in the frame
 * shortens the sleep that follows.
 */
#include "engine/platform/FramePacer.h"

#include <thread>

#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"

namespace engine {

FramePacer::FramePacer() : next_(Clock::now()) {}

bool FramePacer::Sleeps() { return !(Runtime::Exists() && Runtime::Get().PresentationPaces()); }

void FramePacer::EndFrame() {
    auto now = Clock::now();
    if (!Sleeps()) {
        // Otherwise the first frame slept here later would meet a stale deadline and not wait.
        next_ = now;
        return;
    }
    int rate = Application::TargetFrameRate();
    next_ += std::chrono::microseconds(1000000 / (rate > 0 ? rate : 60));
    if (next_ < now) next_ = now;
    std::this_thread::sleep_until(next_);
}

}  // namespace engine
