#pragma once

#include <utility>

#include "engine/core/Runtime.h"

namespace testsupport {

// How long a test may run the headless frame loop, as a count of frames: made from seconds of the virtual clock
// (60 frames a second, engine::RuntimeOptions::frameSeconds) or from a count of frames, never from a bare number,
// so a limit cannot be read in the wrong unit.
class FrameSpan {
public:
    static constexpr int FRAMES_PER_SECOND = 60;
    constexpr int Frames() const { return frames_; }

private:
    constexpr explicit FrameSpan(int frames) : frames_(frames) {}
    friend constexpr FrameSpan Seconds(float seconds);
    friend constexpr FrameSpan FrameCount(int frames);
    int frames_;
};

// `seconds` of the virtual clock, cut down to whole frames.
constexpr FrameSpan Seconds(float seconds) {
    return FrameSpan(static_cast<int>(seconds * static_cast<float>(FrameSpan::FRAMES_PER_SECOND)));
}
constexpr FrameSpan FrameCount(int frames) { return FrameSpan(frames); }

// Runs frames until done() holds, at most `limit` of them; done() is asked before each frame and once after the
// last. True when it held. `frame` runs one frame (the runtime's by default; a fixture that waits on a transport
// between frames passes its own).
template <class Done, class Frame>
bool RunUntil(Done&& done, FrameSpan limit, Frame&& frame) {
    for (int i = 0; i < limit.Frames(); ++i) {
        if (done()) return true;
        frame();
    }
    return done();
}
template <class Done>
bool RunUntil(Done&& done, FrameSpan limit) {
    return RunUntil(std::forward<Done>(done), limit, [] { engine::Runtime::Get().Frame(); });
}

}  // namespace testsupport
