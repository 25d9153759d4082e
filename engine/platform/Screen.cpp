#include "engine/platform/Screen.h"

#include <cmath>
#include <string>

#include "engine/core/Logger.h"
#include "engine/core/ProcessState.h"

namespace engine {
namespace {

struct ScreenState {
    int width = Screen::HEADLESS_WIDTH;
    int height = Screen::HEADLESS_HEIGHT;
    float dpi = 0.0f;
    int refreshRate = Screen::HEADLESS_REFRESH_RATE;
    bool fullScreen = false;
    int sleepTimeout = Screen::SYSTEM_SETTING;
    std::vector<Resolution> resolutions;
    std::function<void(int, int, bool)> resolutionHandler;
    std::function<void(int)> sleepHandler;
};

ScreenState& State() {
    static ScreenState state;
    [[maybe_unused]] static const bool reset = ProcessState::Register(&Screen::Reset);
    return state;
}

}  // namespace

int Screen::Width() { return State().width; }
int Screen::Height() { return State().height; }
float Screen::Dpi() { return State().dpi; }
bool Screen::FullScreen() { return State().fullScreen; }

void Screen::SetFullScreen(bool fullScreen) { SetResolution(State().width, State().height, fullScreen); }

Resolution Screen::CurrentResolution() {
    const auto& state = State();
    return {state.width, state.height, state.refreshRate};
}

std::vector<Resolution> Screen::Resolutions() {
    const auto& state = State();
    if (state.resolutions.empty()) return {CurrentResolution()};
    return state.resolutions;
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
    auto& state = State();
    if (width <= 0 || height <= 0) {
        Logger::Error("Screen resolution " + std::to_string(width) + "x" + std::to_string(height) + " is refused.");
        return;
    }
    if (state.resolutionHandler) {
        // The backend reports what it got through SetSize; a window manager may not grant the request.
        state.resolutionHandler(width, height, fullScreen);
        state.fullScreen = fullScreen;
        return;
    }
    state.width = width;
    state.height = height;
    state.fullScreen = fullScreen;
}

int Screen::SleepTimeout() { return State().sleepTimeout; }

void Screen::SetSleepTimeout(int timeout) {
    auto& state = State();
    if (timeout < 0 && timeout != NEVER_SLEEP && timeout != SYSTEM_SETTING) {
        Logger::Error("Sleep time-out " + std::to_string(timeout) + " is refused.");
        return;
    }
    state.sleepTimeout = timeout;
    if (state.sleepHandler) state.sleepHandler(timeout);
}

void Screen::SetSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    State().width = width;
    State().height = height;
}

void Screen::SetDpi(float dpi) { State().dpi = std::isfinite(dpi) && dpi > 0.0f ? dpi : 0.0f; }
void Screen::SetRefreshRate(int refreshRate) { State().refreshRate = refreshRate > 0 ? refreshRate : 0; }
void Screen::SetFullScreenState(bool fullScreen) { State().fullScreen = fullScreen; }
void Screen::SetResolutions(std::vector<Resolution> resolutions) { State().resolutions = std::move(resolutions); }

void Screen::SetResolutionHandler(std::function<void(int, int, bool)> handler) {
    State().resolutionHandler = std::move(handler);
}

void Screen::SetSleepTimeoutHandler(std::function<void(int)> handler) { State().sleepHandler = std::move(handler); }

void Screen::Reset() { State() = ScreenState(); }

}  // namespace engine
