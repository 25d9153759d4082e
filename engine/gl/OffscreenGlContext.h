#pragma once

#include <string>

namespace engine {

// An OpenGL 3.3 core context on a hidden window, for pictures without a visible window (tests, screenshots).
// Under SDL's offscreen video driver it runs on EGL with Mesa's software renderer. The framebuffer is the
// window's own, of the size asked for.
class OffscreenGlContext {
public:
    OffscreenGlContext(int width, int height);
    ~OffscreenGlContext();
    OffscreenGlContext(const OffscreenGlContext&) = delete;
    OffscreenGlContext& operator=(const OffscreenGlContext&) = delete;

    bool Ok() const { return context_ != nullptr; }
    // Why the context could not be made.
    const std::string& Error() const { return error_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    void Open();
    void* window_ = nullptr;
    void* context_ = nullptr;
    bool ownsVideo_ = false;
    int width_;
    int height_;
    std::string error_;
};

}  // namespace engine
