/*
 * Keeps one process-wide record of the display, which the getters read and two kinds of setters
 * write. Requests from the game are checked and passed to a handler when one is installed; without
 * one the requested size is stored directly. Reports from the backend store values and call no
 * handler, so a handler can report back without starting a new request.
 */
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

// The record is made on first use, and Screen::Reset is registered with ProcessState at that same
// moment, once.
ScreenState& ScreenData() {
    static ScreenState state;
    [[maybe_unused]] static const bool reset = ProcessState::Register(&Screen::Reset);
    return state;
}

}  // namespace

int Screen::Width() { return ScreenData().width; }
int Screen::Height() { return ScreenData().height; }
float Screen::Dpi() { return ScreenData().dpi; }
bool Screen::FullScreen() { return ScreenData().fullScreen; }

void Screen::SetFullScreen(bool fullScreen) { SetResolution(ScreenData().width, ScreenData().height, fullScreen); }

Resolution Screen::CurrentResolution() {
    const auto& state = ScreenData();
    return {state.width, state.height, state.refreshRate};
}

std::vector<Resolution> Screen::Resolutions() {
    const auto& state = ScreenData();
    // The result has at least one entry even before a backend reports its modes.
    if (state.resolutions.empty()) return {CurrentResolution()};
    return state.resolutions;
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
    auto& state = ScreenData();
    if (width <= 0 || height <= 0) {
        Logger::Error("Screen resolution " + std::to_string(width) + "x" + std::to_string(height) + " is refused.");
        return;
    }
    // With a handler the size stays as it is until SetSize reports the real one; the full-screen
    // flag takes the requested value once the handler returns.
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

int Screen::SleepTimeout() { return ScreenData().sleepTimeout; }

void Screen::SetSleepTimeout(int timeout) {
    auto& state = ScreenData();
    // Zero and up are seconds; -1 and -2 pass as the named values, while -3 is refused and the old
    // time-out stays.
    if (timeout < 0 && timeout != NEVER_SLEEP && timeout != SYSTEM_SETTING) {
        Logger::Error("Sleep time-out " + std::to_string(timeout) + " is refused.");
        return;
    }
    state.sleepTimeout = timeout;
    if (state.sleepHandler) state.sleepHandler(timeout);
}

void Screen::SetSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    ScreenData().width = width;
    ScreenData().height = height;
}

// NaN, infinite, zero and negative densities become 0, the value for unknown.
void Screen::SetDpi(float dpi) { ScreenData().dpi = std::isfinite(dpi) && dpi > 0.0f ? dpi : 0.0f; }
void Screen::SetRefreshRate(int refreshRate) { ScreenData().refreshRate = refreshRate > 0 ? refreshRate : 0; }
void Screen::SetFullScreenState(bool fullScreen) { ScreenData().fullScreen = fullScreen; }
void Screen::SetResolutions(std::vector<Resolution> resolutions) { ScreenData().resolutions = std::move(resolutions); }

void Screen::SetResolutionHandler(std::function<void(int, int, bool)> handler) {
    ScreenData().resolutionHandler = std::move(handler);
}

void Screen::SetSleepTimeoutHandler(std::function<void(int)> handler) {
    ScreenData().sleepHandler = std::move(handler);
}

// A fresh ScreenState also empties the handlers and the mode list, so a backend has to install
// them again.
void Screen::Reset() { ScreenData() = ScreenState(); }

}  // namespace engine
