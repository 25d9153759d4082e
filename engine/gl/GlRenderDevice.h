#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/rendering/frame/RenderDevice.h"

namespace engine {

class GlPostProcess;
class GlVertexArray;
class Texture2D;

// The backend over an OpenGL 3.3 core context, which must be current on the calling thread for the device's
// whole life (the window's, or an offscreen one for pictures without a window).
class GlRenderDevice : public RenderDevice {
public:
    GlRenderDevice();
    ~GlRenderDevice() override;

    // False when the context is missing or older than 3.3; the device then draws nothing.
    bool IsReady() const { return ready_; }

    bool IsNull() const override { return false; }
    void BeginPass(RenderTexture* target, int x, int y, int width, int height) override;
    void Clear(bool color, bool depth, const Color& clearColor) override;
    void SetPassState(const PassState& state) override;
    void Draw(const DrawItem& item) override;
    bool ReadPixels(RenderTexture* source, int x, int y, int width, int height, std::vector<Color32>& out) override;
    void ReleaseTexture(Texture& texture) override;
    void ReleaseMesh(Mesh& mesh) override;
    bool CreateRenderTarget(RenderTexture& texture) override;
    void BeginPostProcess(const PostProcessStack& stack, RenderTexture* target, int x, int y, int width,
                          int height) override;
    void EndPostProcess() override;
    void Blit(const Texture* source, RenderTexture* destination, const Material* material, int pass) override;
    void SetRenderTarget(RenderTexture* color, bool cameraDepth) override;
    void RestoreCameraTarget() override;

    // For the GUI drawing on the same context: the backend's texture name of a texture, uploaded when needed.
    uint32_t TextureName(Texture* texture);
    // Points the screen pass at the framebuffer the window presents (0 for the default one).
    void SetScreenFramebuffer(uint32_t framebuffer) { screenFramebuffer_ = framebuffer; }

private:
    struct Program;
    struct MeshBuffers {
        uint32_t vbo = 0;
        uint32_t ebo = 0;
        int indexCount = 0;
    };
    struct Target {
        uint32_t framebuffer = 0;
        uint32_t depth = 0;
    };
    // Where the camera draws now: a framebuffer and the rectangle in it.
    struct CameraTarget {
        uint32_t framebuffer = 0;
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };
    enum ProgramIndex { SURFACE, SKY, PROJECTOR, IMAGE, BLIT, PARTICLES, PROGRAM_COUNT };
    bool Upload(Mesh& mesh);
    uint32_t Upload(Texture2D& texture);
    Program& ProgramFor(int program, bool quads);
    void ApplyBlend(int blend, bool writesDepth, bool projector);
    void BindCameraTarget();
    // A copy of a framebuffer's rectangle in the device's scratch picture; its texture name.
    uint32_t CopyToScratch(uint32_t framebuffer, int x, int y, int width, int height);
    void DrawQuads(const DrawItem& item, Program& p);

    bool ready_ = false;
    std::unique_ptr<Program> programs_[PROGRAM_COUNT];
    CameraTarget camera_;
    uint32_t blitVao_ = 0;
    // The particles' quads: one instance each, read straight from the render system's array.
    std::unique_ptr<GlVertexArray> quads_;
    uint32_t scratchTexture_ = 0;
    uint32_t scratchFramebuffer_ = 0;
    int scratchWidth_ = 0;
    int scratchHeight_ = 0;
    bool warnedDepth_ = false;
    std::unordered_map<uint32_t, MeshBuffers> meshes_;
    std::unordered_map<uint32_t, Target> targets_;
    PassState pass_;
    uint64_t passSerial_ = 0;
    const Program* boundProgram_ = nullptr;
    const Material* boundMaterial_ = nullptr;
    uint64_t boundMaterialVersion_ = 0;
    uint32_t screenFramebuffer_ = 0;
    uint32_t instances_ = 0;
    std::unique_ptr<Texture2D> white_;
    std::unique_ptr<Texture2D> blob_;
    // Made when a camera first needs it.
    std::unique_ptr<GlPostProcess> post_;
    uint32_t postFramebuffer_ = 0;
    int postX_ = 0;
    int postY_ = 0;
    bool postStarted_ = false;
};

}  // namespace engine
