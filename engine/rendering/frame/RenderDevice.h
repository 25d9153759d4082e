#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/graphics/CameraEvent.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/rendering/postprocess/PostProcessStack.h"

namespace engine {

class Material;
class Mesh;
class RenderTexture;
class Texture;

// A light as the shaders see it, in world space.
struct LightData {
    int type = 0;  // LightType
    Vector3 position;
    Vector3 direction;             // where the light shines
    Color color = Color::White();  // colour x intensity
    float range = 10.0f;
    float cosHalfAngle = 0.0f;  // spot lights
};

// What stays the same for every draw of one camera.
struct PassState {
    Matrix4x4 view = Matrix4x4::Identity();
    Matrix4x4 projection = Matrix4x4::Identity();
    Vector3 cameraPosition;
    Color ambient;
    float globalLight = 1.0f;
    static constexpr int MAX_LIGHTS = 4;
    LightData lights[MAX_LIGHTS];
    int lightCount = 0;
};

// A quad that faces the camera (a particle): its middle in the draw's model space, its width and height, its roll
// about the view axis in degrees, its colour and the part of the texture it shows (offset x, y and size z, w).
struct BillboardQuad {
    Vector3 position;
    float width = 1.0f;
    float height = 1.0f;
    float rotation = 0.0f;
    Color32 color{255, 255, 255, 255};
    Vector4 uv{0.0f, 0.0f, 1.0f, 1.0f};
};

// One mesh drawn with one material, once at `model` or, when `models` is given, once at each of `count` places
// (one instanced draw for a group of objects that share mesh and material). With `quads` the draw is those
// camera-facing quads instead of the mesh, all of them in one draw.
struct DrawItem {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    Matrix4x4 model = Matrix4x4::Identity();
    const Matrix4x4* models = nullptr;
    int count = 1;
    // Projector draws: world space to the projector's clip space.
    Matrix4x4 projector = Matrix4x4::Identity();
    // A program to use instead of the material's (ShaderProgram), or -1.
    int programOverride = -1;
    const BillboardQuad* quads = nullptr;
    int quadCount = 0;
};

// The drawing backend: the GL one over an OpenGL 3.3 core context, or the null one of headless runs, which
// draws nothing and counts what it was asked to do.
class RenderDevice {
public:
    RenderDevice();
    virtual ~RenderDevice();
    // Different for every device made in the process: a texture or mesh whose backend object another device
    // made is uploaded again rather than used with a name that means nothing here.
    uint32_t Serial() const { return serial_; }

    // The backend drawing now; null when none was installed. Textures and meshes hand their backend objects back
    // to it when they go.
    static RenderDevice* Active();
    static void SetActive(RenderDevice* device);

    virtual bool IsNull() const = 0;
    // False when nothing reads what is drawn nor counts it: the render system then hands over no draws and puts
    // none in order. Culling, the cameras' and renderers' calls and the render system's own counts stay the same.
    virtual bool TakesDraws() const { return true; }
    // Starts drawing into a target (null: the screen of Screen::Width x Height) within a pixel rectangle.
    virtual void BeginPass(RenderTexture* target, int x, int y, int width, int height) = 0;
    virtual void Clear(bool color, bool depth, const Color& clearColor) = 0;
    virtual void SetPassState(const PassState& state) = 0;
    virtual void Draw(const DrawItem& item) = 0;
    // Reads pixels of a target (null: the screen), bottom row first; false when the backend has no pictures.
    virtual bool ReadPixels(RenderTexture* source, int x, int y, int width, int height, std::vector<Color32>& out) = 0;
    virtual void ReleaseTexture(Texture& texture) = 0;
    virtual void ReleaseMesh(Mesh& mesh) = 0;
    // Makes the backend's picture for a render texture.
    virtual bool CreateRenderTarget(RenderTexture& texture) = 0;

    // Copies and targets of command lists and image effects. A null texture here is the camera's target: what the
    // pass in progress draws into (the post-processing stack's picture of the scene while the camera has one).
    // Blit copies `source` into `destination` (through the material's pass: every pass for -1, with `source` as
    // its main texture) and leaves `destination` bound for what follows; a source that is the destination itself
    // is copied aside first.
    virtual void Blit(const Texture* source, RenderTexture* destination, const Material* material, int pass) = 0;
    // Binds a colour target; with `cameraDepth` the depth of the camera's target goes with it.
    virtual void SetRenderTarget(RenderTexture* color, bool cameraDepth) = 0;
    // Binds the camera's target again after commands drew elsewhere.
    virtual void RestoreCameraTarget() = 0;
    // Told of each command a camera runs from a command list, before it runs; the null device keeps them.
    virtual void RecordCommand(CameraEvent /*cameraEvent*/, const std::string& /*list*/,
                               const std::string& /*command*/) {}
    virtual bool RecordsCommands() const { return false; }

    // A camera whose post-processing stack has passes: in place of BeginPass, the scene is drawn into the
    // device's own picture of width x height; EndPostProcess then runs the stack's passes, the last of them
    // into the target's rectangle. Both record the stack (LastPostProcess), also on the null device.
    virtual void BeginPostProcess(const PostProcessStack& stack, RenderTexture* target, int x, int y, int width,
                                  int height);
    virtual void EndPostProcess();
    const PostProcessStack& LastPostProcess() const { return lastPost_; }

    // Counts since the last ResetStats, for tests and benchmarks.
    struct Stats {
        int passes = 0;
        int draws = 0;    // objects drawn
        int batches = 0;  // draw calls handed to the backend
        int materialChanges = 0;
        int postPasses = 0;  // full-screen passes of the post-processing stack
        int quads = 0;       // camera-facing quads (particles) drawn
        int blits = 0;       // copies of command lists and image effects
    };
    const Stats& GetStats() const { return stats_; }
    void ResetStats() { stats_ = {}; }

protected:
    Stats stats_;
    PostProcessStack lastPost_;
    int postWidth_ = 0;
    int postHeight_ = 0;

private:
    uint32_t serial_;
};

}  // namespace engine
