// Cost of the window's event pump and the input update per frame, with no events waiting and with many; the cost
// per event must stay flat as the count grows.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/platform/Window.h"

namespace {

// One frame's worth of what a player does while dragging with the left button held (so each pointer move is also
// a touch move): keys pressed and let go, the pointer moved, the right button clicked, the wheel turned. (Clicks of
// the left button make touches, and a touch takes at least a frame to begin and another to end, so many of them in
// one frame would be spread over the frames that follow rather than measured here.)
std::vector<SDL_Event> FrameEvents(int count) {
    std::vector<SDL_Event> events;
    const SDL_Keycode keys[] = {SDLK_w, SDLK_a, SDLK_s, SDLK_d, SDLK_SPACE};
    for (int i = 0; events.size() < static_cast<std::size_t>(count); ++i) {
        SDL_Event e{};
        switch (i % 6) {
            case 0:
            case 1:
                e.type = i % 6 == 0 ? SDL_KEYDOWN : SDL_KEYUP;
                e.key.keysym.sym = keys[(i / 6) % 5];
                break;
            case 2:
                e.type = SDL_MOUSEMOTION;
                e.motion.x = i % 640;
                e.motion.y = i % 480;
                break;
            case 3:
            case 4:
                e.type = i % 6 == 3 ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
                e.button.button = SDL_BUTTON_RIGHT;
                e.button.x = i % 640;
                e.button.y = i % 480;
                break;
            default:
                e.type = SDL_MOUSEWHEEL;
                e.wheel.preciseY = 1.0f;
                break;
        }
        events.push_back(e);
    }
    return events;
}

void BM_EventPump(benchmark::State& state) {
    engine::Logger::SetEchoToStderr(false);
    engine::Runtime::Create();
    engine::Input::Reset();
    engine::WindowSettings settings;
    settings.width = 640;
    settings.height = 480;
    std::string error;
    engine::Window* window = engine::Window::Open(settings, error);
    if (window == nullptr) {
        state.SkipWithError(error.c_str());
        engine::Runtime::Shutdown();
        return;
    }
    const int count = static_cast<int>(state.range(0));
    std::vector<SDL_Event> events = FrameEvents(count);
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    SDL_PushEvent(&press);
    window->PumpEvents();
    engine::Input::BeginFrame(1.0f / 60.0f);
    for (auto _ : state) {
        state.PauseTiming();
        for (auto& e : events) SDL_PushEvent(&e);
        state.ResumeTiming();
        window->PumpEvents();
        engine::Input::BeginFrame(1.0f / 60.0f);
    }
    state.counters["events"] = count;
    engine::Runtime::Shutdown();
    engine::Input::Reset();
}

BENCHMARK(BM_EventPump)->Arg(0)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace

// Prints the cost per event above the empty frame at 200 and 400 events, and their ratio (1.0 is linear).
int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    struct Collect : benchmark::ConsoleReporter {
        std::vector<double> frameNs;
        void ReportRuns(const std::vector<Run>& runs) override {
            for (auto& r : runs) {
                if (!r.error_occurred) frameNs.push_back(r.GetAdjustedRealTime() * 1e3);  // microseconds to ns
            }
            ConsoleReporter::ReportRuns(runs);
        }
    } reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (reporter.frameNs.size() == 3) {
        double empty = reporter.frameNs[0];
        double at200 = (reporter.frameNs[1] - empty) / 200.0;
        double at400 = (reporter.frameNs[2] - empty) / 400.0;
        std::printf("empty frame %.0f ns; ns per event: %.1f at 200, %.1f at 400; ratio 400/200 = %.2f\n", empty, at200,
                    at400, at200 > 0 ? at400 / at200 : 0.0);
    }
    benchmark::Shutdown();
    return 0;
}
