#pragma once

#include <memory>
#include <string>

#include "engine/platform/Window.h"

struct SDL_Window;

namespace engine {

class SdlEventPump;

// The window over SDL2 with an OpenGL 3.3 core context (functions through libepoxy). It keeps the screen service
// current (drawable size, density, refresh rate, display modes, full-screen flag) and serves its requests, the
// cursor's visibility and the sleep time-out; its event pump feeds input, pads and application notifications.
class SdlWindow : public Window {
public:
    // Null with the reason in `error`.
    static std::unique_ptr<SdlWindow> Create(const WindowSettings& settings, std::string& error);
    ~SdlWindow() override;

    void MakeCurrent() override;
    void SwapBuffers() override;
    bool SetVSync(bool enabled) override;
    bool VSync() const override { return vsync_; }
    int DrawableWidth() const override { return drawableWidth_; }
    int DrawableHeight() const override { return drawableHeight_; }
    float PixelScale() const override { return pixelScale_; }
    float Dpi() const override { return dpi_; }
    bool FullScreen() const override { return fullScreen_; }
    void SetFullScreen(bool fullScreen) override;
    void SetSize(int width, int height) override;
    const std::string& Title() const override { return title_; }
    bool Minimized() const override;
    bool PacesFrames() const override;
    void PumpEvents() override;
    void Present() override;

    SDL_Window* Handle() const { return window_; }
    unsigned WindowId() const;
    // Reads the window's sizes and display again and passes them to the screen service (after a resize, a move to
    // another display or a full-screen change).
    void RefreshMetrics();

private:
    SdlWindow() = default;
    void ApplyVSyncCount();
    void ClearBackBuffer();
    // The largest drawable side the context's GPU can draw (its texture, render-buffer and viewport limits).
    static int MaxDrawableSide();
    // Shrinks a window whose drawable is larger than that, with a warning line.
    void FitDrawableToGpu();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    bool sdlStarted_ = false;
    bool virtualDisplay_ = false;
    std::string title_;
    bool vsync_ = false;
    int appliedVSyncCount_ = -1;
    bool fullScreen_ = false;
    int windowWidth_ = 0, windowHeight_ = 0;
    // The windowed size to take when the window leaves full screen.
    int pendingWidth_ = 0, pendingHeight_ = 0;
    int drawableWidth_ = 0, drawableHeight_ = 0;
    float pixelScale_ = 1.0f;
    float dpi_ = 0.0f;
    std::unique_ptr<SdlEventPump> events_;
};

}  // namespace engine
