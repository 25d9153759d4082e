#pragma once

#include <functional>
#include <vector>

namespace engine {

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 0;
};

// The display the game draws on. The window backend keeps these values current; a headless run has a
// 1920x1080 screen of unknown density.
class Screen {
public:
    static int Width();
    static int Height();
    // Dots per inch; 0 when unknown.
    static float Dpi();
    static bool FullScreen();
    static void SetFullScreen(bool fullScreen);
    static Resolution CurrentResolution();
    // The display's modes, for option texts; the current one when the backend knows no others.
    static std::vector<Resolution> Resolutions();
    // Asks for a new size; the backend applies it (a non-positive size is refused with an error line).
    static void SetResolution(int width, int height, bool fullScreen);

    // Seconds of inactivity before the display may dim, or NEVER_SLEEP / SYSTEM_SETTING.
    static int SleepTimeout();
    static void SetSleepTimeout(int timeout);
    static constexpr int NEVER_SLEEP = -1;
    static constexpr int SYSTEM_SETTING = -2;

    // For the window backend and tests: what the display really is (no request is raised).
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    static void SetRefreshRate(int refreshRate);
    static void SetFullScreenState(bool fullScreen);
    static void SetResolutions(std::vector<Resolution> resolutions);
    // The backend's handlers for requests from the game; none in a headless run.
    static void SetResolutionHandler(std::function<void(int width, int height, bool fullScreen)> handler);
    static void SetSleepTimeoutHandler(std::function<void(int timeout)> handler);

    // Headless defaults, no handlers (tests).
    static void Reset();

    static constexpr int HEADLESS_WIDTH = 1920;
    static constexpr int HEADLESS_HEIGHT = 1080;
    static constexpr int HEADLESS_REFRESH_RATE = 60;
};

}  // namespace engine
