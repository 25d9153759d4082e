#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/rendering/postprocess/PostProcessStack.h"

namespace engine {

// The GL backend's post-processing stack: the pictures it draws into (made on first use, remade when the size
// changes) and its full-screen programs. The device hands it a camera's scene before drawing and the target
// rectangle after; the passes run in between (see docs/rendering.md).
class GlPostProcess {
public:
    GlPostProcess();
    ~GlPostProcess();
    GlPostProcess(const GlPostProcess&) = delete;
    GlPostProcess& operator=(const GlPostProcess&) = delete;

    // Binds the scene picture of width x height (colour and depth) for the camera's drawing.
    void BeginScene(const PostProcessStack& stack, int width, int height);
    // Runs the passes and writes the result into `framebuffer` at (x, y); returns the passes drawn.
    int Finish(uint32_t framebuffer, int x, int y);
    // The picture the camera's scene is drawn into between BeginScene and Finish.
    uint32_t SceneFramebuffer() const { return scene_.framebuffer; }

private:
    struct Picture {
        uint32_t texture = 0;
        uint32_t framebuffer = 0;
        uint32_t depth = 0;  // the scene picture's depth texture
        int width = 0;
        int height = 0;
    };
    struct Program;
    enum ProgramKind {
        DOF_BLUR,
        DOF_BLEND,
        BRIGHT,
        DOWN,
        UP,
        COMBINE,
        FXAA,
        EDGES,
        WEIGHTS,
        NEIGHBOURS,
        PROGRAM_COUNT
    };

    // Makes (or remakes at a new size) a picture; `half` selects half-float colour.
    void Ensure(Picture& p, int width, int height, bool half, bool withDepth = false);
    void Release(Picture& p);
    Program& Use(ProgramKind kind);
    // One full-screen pass into `into` (its whole size, or the rectangle at x, y when it is the target).
    void Draw(uint32_t framebuffer, int x, int y, int width, int height);
    void Bind(int unit, uint32_t texture);

    std::unique_ptr<Program> programs_[PROGRAM_COUNT];
    uint32_t vao_ = 0;
    PostProcessStack stack_;
    Picture scene_;
    Picture dofBlur_;
    Picture dofResult_;
    std::vector<Picture> halo_;
    Picture combined_;
    Picture edges_;
    Picture weights_;
};

}  // namespace engine
