#include "engine/platform/sdl/SdlWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "engine/core/LeakChecks.h"
#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/Cursor.h"
#include "engine/platform/Screen.h"
#include "engine/platform/WindowSystem.h"
#include "engine/platform/sdl/SdlEventPump.h"

namespace engine {
namespace {

constexpr Uint32 SDL_SUBSYSTEMS = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER;

// SDL falls back on its virtual drivers when there is no display; a window nobody can see is only wanted when
// the user asked for one of them by name (tests, screenshots).
bool VirtualDriver(std::string_view driver) { return driver == "offscreen" || driver == "dummy"; }

bool DriverChosenByUser() {
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    return chosen != nullptr && chosen[0] != '\0';
}

// The real drivers worth trying when the user chose none: a display server the session names, then the console.
// (Asking a display server that is not there only prints its complaints.)
std::string DriversToTry() {
    std::string drivers;
    auto add = [&](const char* name) { drivers += (drivers.empty() ? "" : ",") + std::string(name); };
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* x11 = std::getenv("DISPLAY");
    if (x11 != nullptr && x11[0] != '\0') add("x11");
    if (wayland != nullptr && wayland[0] != '\0') add("wayland");
    add("kmsdrm");
    return drivers;
}

std::string SdlError() {
    std::string error = SDL_GetError();
    return error.empty() ? "no reason given" : error;
}

// The system's OpenGL driver makes one-time allocations when it starts and loses them when it is unloaded with the
// video system; they are not the game's, so the leak checker is told to look past them.
struct DriverAllocations {
    DriverAllocations() { PauseLeakChecks(); }
    ~DriverAllocations() { ResumeLeakChecks(); }
};

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Create(const WindowSettings& settings, std::string& error) {
    // The game handles SIGINT and SIGTERM itself (the same quit as closing the window).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Mouse presses do not make touches in SDL; the pump makes the first touch from the left button itself.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Minimising on focus loss would drop a full-screen game out of view whenever a notification takes the focus.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");

    if (!DriverChosenByUser()) SDL_SetHint(SDL_HINT_VIDEODRIVER, DriversToTry().c_str());

    std::unique_ptr<SdlWindow> window(new SdlWindow());
    if (SDL_InitSubSystem(SDL_SUBSYSTEMS) != 0) {
        std::string reason = SdlError();
        if (!DriverChosenByUser() && DriversToTry() == "kmsdrm")
            reason = "DISPLAY and WAYLAND_DISPLAY are unset; " + reason;
        error = "no display could be opened (" + reason + ")";
        return nullptr;
    }
    window->sdlStarted_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || (VirtualDriver(driver) && !DriverChosenByUser())) {
        error = "no display could be opened (no display server found)";
        return nullptr;
    }
    window->virtualDisplay_ = VirtualDriver(driver);

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    int width = settings.width > 0 ? settings.width : 1280;
    int height = settings.height > 0 ? settings.height : 720;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window->title_ = settings.title;
    if (settings.fullScreen) {
        window->pendingWidth_ = width;
        window->pendingHeight_ = height;
    }
    {
        DriverAllocations driver;  // the window loads the driver, the context starts it
        window->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                           width, height, flags);
        if (window->window_ != nullptr) window->context_ = SDL_GL_CreateContext(window->window_);
    }
    if (window->window_ == nullptr) {
        error = "the window could not be opened (" + SdlError() + ")";
        return nullptr;
    }
    if (window->context_ == nullptr) {
        error = "OpenGL 3.3 is not available (" + SdlError() + ")";
        return nullptr;
    }
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is not available (the driver offers " + std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10) + ")";
        return nullptr;
    }
    Application::SetVSyncCount(settings.vsync ? 1 : 0);
    window->ApplyVSyncCount();
    window->ClearBackBuffer();

    SdlWindow* raw = window.get();
    Screen::SetResolutionHandler([raw](int w, int h, bool fullScreen) {
        // Screen::SetFullScreen asks for the size there is: only the mode changes then.
        bool resize = w != raw->drawableWidth_ || h != raw->drawableHeight_;
        raw->SetFullScreen(fullScreen);
        if (resize) {
            // The request is in pixels, the window's size in desktop units; in full screen it waits for the window
            // to leave it.
            raw->SetSize(static_cast<int>(std::lround(w / raw->pixelScale_)),
                         static_cast<int>(std::lround(h / raw->pixelScale_)));
        }
    });
    Screen::SetSleepTimeoutHandler([](int timeout) {
        if (timeout == Screen::NEVER_SLEEP) {
            SDL_DisableScreenSaver();
        } else {
            SDL_EnableScreenSaver();
        }
    });
    if (Screen::SleepTimeout() == Screen::NEVER_SLEEP) SDL_DisableScreenSaver();
    Cursor::SetVisibilityHandler([](bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); });
    window->RefreshMetrics();
    window->FitDrawableToGpu();
    window->events_ = std::make_unique<SdlEventPump>(*raw);
    Logger::Info("Window open: " + std::to_string(window->drawableWidth_) + "x" +
                 std::to_string(window->drawableHeight_) + " pixels on " + driver + ", OpenGL " +
                 reinterpret_cast<const char*>(glGetString(GL_VERSION)) + ".");
    return window;
}

SdlWindow::~SdlWindow() {
    if (window_ != nullptr) {
        // The screen's handlers hold this window.
        Screen::SetResolutionHandler(nullptr);
        Screen::SetSleepTimeoutHandler(nullptr);
        Cursor::SetVisibilityHandler(nullptr);
    }
    events_.reset();  // closes the pads before SDL goes
    if (context_ != nullptr) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    if (sdlStarted_) {
        SDL_QuitSubSystem(SDL_SUBSYSTEMS);
        // Another part of the game may still use SDL; the last one out ends it.
        if (SDL_WasInit(0) == 0) SDL_Quit();
    }
}

void SdlWindow::MakeCurrent() { SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)); }

void SdlWindow::SwapBuffers() { SDL_GL_SwapWindow(window_); }

bool SdlWindow::SetVSync(bool enabled) {
    if (SDL_GL_SetSwapInterval(enabled ? 1 : 0) != 0) {
        Logger::Warning("Vertical sync could not be turned " + std::string(enabled ? "on" : "off") + ": " + SdlError());
        return false;
    }
    vsync_ = enabled;
    return true;
}

void SdlWindow::ApplyVSyncCount() {
    int count = Application::VSyncCount();
    if (count == appliedVSyncCount_) return;
    appliedVSyncCount_ = count;
    // Intervals above one are not offered everywhere; one is the next best.
    if (count > 1 && SDL_GL_SetSwapInterval(count) == 0) {
        vsync_ = true;
        return;
    }
    SetVSync(count > 0);
}

void SdlWindow::SetFullScreen(bool fullScreen) {
    if (fullScreen == fullScreen_) return;
    // Not every platform gives the window its size back when it leaves full screen; it is set again then.
    if (fullScreen && pendingWidth_ == 0) {
        pendingWidth_ = windowWidth_;
        pendingHeight_ = windowHeight_;
    }
    if (SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Logger::Warning("Full screen could not be " + std::string(fullScreen ? "entered" : "left") + ": " + SdlError());
        if (fullScreen) pendingWidth_ = pendingHeight_ = 0;
        return;
    }
    fullScreen_ = fullScreen;
    if (!fullScreen && pendingWidth_ > 0) {
        SDL_SetWindowSize(window_, pendingWidth_, pendingHeight_);
        pendingWidth_ = pendingHeight_ = 0;
    }
    RefreshMetrics();
}

int SdlWindow::MaxDrawableSide() {
    GLint texture = 0, renderbuffer = 0, viewport[2] = {0, 0};
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &texture);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    int side = 0;
    for (GLint limit : {texture, renderbuffer, viewport[0], viewport[1]})
        if (limit > 0) side = side == 0 ? limit : std::min<int>(side, limit);
    return side;
}

void SdlWindow::FitDrawableToGpu() {
    // The frame is drawn into textures of the drawable's size (the post-processing's pictures): one larger than
    // the GPU's largest texture cannot be drawn.
    const int side = MaxDrawableSide();
    if (fullScreen_ || side <= 0 || (drawableWidth_ <= side && drawableHeight_ <= side)) return;
    const std::string asked = std::to_string(drawableWidth_) + "x" + std::to_string(drawableHeight_);
    const int width = static_cast<int>(std::min(drawableWidth_, side) / pixelScale_);
    const int height = static_cast<int>(std::min(drawableHeight_, side) / pixelScale_);
    SDL_SetWindowSize(window_, std::max(width, 1), std::max(height, 1));
    RefreshMetrics();
    Logger::Warning("This GPU draws pictures of at most " + std::to_string(side) + " pixels a side: the window of " +
                    asked + " pixels is " + std::to_string(drawableWidth_) + "x" + std::to_string(drawableHeight_) +
                    ".");
}

void SdlWindow::SetSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    if (fullScreen_) {
        // SDL would drop it; it is the size for when the window leaves full screen.
        pendingWidth_ = width;
        pendingHeight_ = height;
        return;
    }
    SDL_SetWindowSize(window_, width, height);
    RefreshMetrics();
}

unsigned SdlWindow::WindowId() const { return SDL_GetWindowID(window_); }

// A virtual display has no refresh to wait for: its swaps return at once.
bool SdlWindow::PacesFrames() const { return vsync_ && !virtualDisplay_ && !Minimized(); }

bool SdlWindow::Minimized() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0; }

void SdlWindow::RefreshMetrics() {
    SDL_GetWindowSize(window_, &windowWidth_, &windowHeight_);
    SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
    pixelScale_ = windowWidth_ > 0 ? static_cast<float>(drawableWidth_) / static_cast<float>(windowWidth_) : 1.0f;
    if (!(pixelScale_ > 0.0f)) pixelScale_ = 1.0f;
    int display = SDL_GetWindowDisplayIndex(window_);
    float diagonal = 0.0f;
    dpi_ = display >= 0 && SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) == 0 ? diagonal : 0.0f;

    fullScreen_ = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;

    Screen::SetSize(drawableWidth_, drawableHeight_);
    Screen::SetDpi(dpi_);
    Screen::SetFullScreenState(fullScreen_);
    if (display >= 0) {
        SDL_DisplayMode mode;
        if (SDL_GetCurrentDisplayMode(display, &mode) == 0) Screen::SetRefreshRate(mode.refresh_rate);
        std::vector<Resolution> modes;
        for (int i = 0, n = SDL_GetNumDisplayModes(display); i < n; ++i) {
            if (SDL_GetDisplayMode(display, i, &mode) != 0) continue;
            Resolution r{mode.w, mode.h, mode.refresh_rate};
            bool seen = std::any_of(modes.begin(), modes.end(), [&](const Resolution& m) {
                return m.width == r.width && m.height == r.height && m.refreshRate == r.refreshRate;
            });
            if (!seen) modes.push_back(r);
        }
        // Smallest first, as option lists show them.
        std::sort(modes.begin(), modes.end(), [](const Resolution& a, const Resolution& b) {
            if (a.width != b.width) return a.width < b.width;
            if (a.height != b.height) return a.height < b.height;
            return a.refreshRate < b.refreshRate;
        });
        Screen::SetResolutions(std::move(modes));
    }
}

void SdlWindow::PumpEvents() {
    ApplyVSyncCount();
    events_->Pump();
}

void SdlWindow::Present() {
    SwapBuffers();
    if (ClearsAfterPresent()) ClearBackBuffer();
}

void SdlWindow::ClearBackBuffer() {
    Color c = ClearColor();
    glClearColor(c.r, c.g, c.b, c.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

// ---------------------------------------------------------------- opening

Window* Window::Open(const WindowSettings& settings, std::string& error) {
    if (Window* open = Main()) return open;
    if (!Runtime::Exists()) {
        error = "the engine is not running";
        return nullptr;
    }
    auto window = SdlWindow::Create(settings, error);
    if (!window) return nullptr;
    Window* raw = window.get();
    WindowSystem::Attach(std::move(window));
    return raw;
}

void Window::Close() { WindowSystem::Detach(); }

}  // namespace engine
