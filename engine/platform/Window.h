#pragma once

#include <string>

#include "engine/math/Color.h"

namespace engine {

struct WindowSettings {
    std::string title = "Ulorra";
    // The window's size in desktop units when it is not full screen; on a high-density display the drawable has
    // more pixels than this (DrawableWidth/Height).
    int width = 1280;
    int height = 720;
    // Full screen at the desktop's own mode (no mode switch), as Alt+Enter and F11 toggle it.
    bool fullScreen = false;
    // Present at the display's refresh (one frame per refresh).
    bool vsync = true;
};

// The game's window with its OpenGL 3.3 core context. A runtime has at most one; a headless run has none.
//
// The context is current on the main thread from the moment the window opens; drawing code calls MakeCurrent only
// after it made another context current. Every frame the window system pumps the platform's events before the
// frame's input is read (PumpEvents) and presents the frame after everything has drawn (Present: swap, then clear
// the back buffer to ClearColor for the next frame, unless SetClearsAfterPresent(false)).
//
// Sizes: Screen::Width()/Height() are the drawable's pixels and follow every resize and full-screen change;
// Screen::Dpi() is the display's density.
class Window {
public:
    virtual ~Window();

    // Opens the window on the display with its context current, makes it the main window and ties it to the
    // running runtime: it closes with Runtime::Shutdown, or with Close. Null with a one-line reason in `error` when
    // no display can be opened (none there, or only a virtual one the user did not ask for through
    // SDL_VIDEODRIVER) or OpenGL 3.3 is not available. A second Open while a window is open returns that window.
    static Window* Open(const WindowSettings& settings, std::string& error);
    // Closes the main window, if any (its input stops; the screen keeps its last size).
    static void Close();
    // The runtime's window (one of its backends); null in a headless run.
    static Window* Main();

    virtual void MakeCurrent() = 0;
    virtual void SwapBuffers() = 0;
    // Vertical sync on or off; false (and the setting unchanged) when the driver refuses.
    virtual bool SetVSync(bool enabled) = 0;
    virtual bool VSync() const = 0;

    // The drawable's size in pixels (what OpenGL draws into; glViewport takes these).
    virtual int DrawableWidth() const = 0;
    virtual int DrawableHeight() const = 0;
    // Drawable pixels per desktop unit (2 on a doubled high-density display).
    virtual float PixelScale() const = 0;
    // The display's dots per inch; 0 when the platform does not say.
    virtual float Dpi() const = 0;

    virtual bool FullScreen() const = 0;
    virtual void SetFullScreen(bool fullScreen) = 0;
    // The windowed size in desktop units; a full-screen window takes it when it leaves full screen.
    virtual void SetSize(int width, int height) = 0;
    virtual const std::string& Title() const = 0;

    virtual bool Minimized() const = 0;
    // True while presenting waits for the display's refresh (vertical sync on a real display, not minimised), so
    // the frame loop need not sleep to keep time.
    virtual bool PacesFrames() const = 0;

    // Turns the platform's waiting events into input, screen, pause, focus and quit notifications.
    virtual void PumpEvents() = 0;
    // Swaps the frame to the screen, then clears the back buffer for the next one when asked to.
    virtual void Present() = 0;
    Color ClearColor() const { return clearColor_; }
    void SetClearColor(Color color) { clearColor_ = color; }
    bool ClearsAfterPresent() const { return clearsAfterPresent_; }
    void SetClearsAfterPresent(bool clears) { clearsAfterPresent_ = clears; }

private:
    Color clearColor_{0.08f, 0.07f, 0.14f, 1.0f};
    bool clearsAfterPresent_ = true;
};

}  // namespace engine
