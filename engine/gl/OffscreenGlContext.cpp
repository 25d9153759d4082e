/*
 * Brings up SDL video if needed, then a hidden window, then an OpenGL context on it, stopping at
 * the first step that fails with the reason in error_; the destructor undoes whatever steps were
 * reached.
 */
#include "engine/gl/OffscreenGlContext.h"

#include <SDL2/SDL.h>

#include "engine/core/LeakChecks.h"

namespace engine {

OffscreenGlContext::OffscreenGlContext(int width, int height) : width_(width), height_(height) {
    // The driver's start-up allocations are its own.
    PauseLeakChecks();
    Open();
    ResumeLeakChecks();
}

void OffscreenGlContext::Open() {
    // Video that is already up belongs to someone else: ownsVideo_ stays false and the destructor
    // leaves it running.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error_ = std::string("no video driver: ") + SDL_GetError();
            return;
        }
        ownsVideo_ = true;
    }
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window = SDL_CreateWindow("ulorra", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width_, height_,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) {
        error_ = std::string("no window: ") + SDL_GetError();
        return;
    }
    // Kept before the context is tried, so the destructor still destroys the window when that
    // fails.
    window_ = window;
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        error_ = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return;
    }
    context_ = context;
    SDL_GL_MakeCurrent(window, context);
}

OffscreenGlContext::~OffscreenGlContext() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace engine
