#pragma once

#include <string>

namespace engine {

// Puts the GL drawing backend into the running engine: the device under the render system and the GUI renderer
// under the GUI system. The window makes the context; pictures without a window (screenshots, CI) get a hidden
// offscreen one of their own.
class GlBackend {
public:
    // Installs the backend on the context current on this thread; false (with an error line) when it is missing
    // or older than OpenGL 3.3, and the null backend stays.
    static bool Install();
    // Makes a hidden width x height context (setting the screen to that size) and installs on it.
    static bool StartOffscreen(int width, int height);
    // Writes the screen as it is now to a PNG file; false with an error line when that fails.
    static bool SaveScreenshot(const std::string& file);
    // Hands the render and GUI systems back to the null backends and lets the offscreen context go.
    static void Stop();
};

}  // namespace engine
