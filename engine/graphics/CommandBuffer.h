#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/rendering/textures/RenderTexture.h"

namespace engine {

class Material;
class Mesh;

// What a command reads from or draws into: the camera's own target (what the camera draws into at that point of
// its frame), a temporary texture of the list by its global texture name, or a render texture.
struct RenderTargetIdentifier {
    enum class Kind { CameraTarget = 0, Named = 1, Texture = 2 };
    Kind kind = Kind::CameraTarget;
    int nameID = 0;
    Ref<RenderTexture> texture;

    RenderTargetIdentifier() = default;
    RenderTargetIdentifier(RenderTexture* t) : kind(Kind::Texture), texture(t) {}
    static RenderTargetIdentifier CameraTarget() { return {}; }
    // A temporary of the list (GetTemporaryRT), or a render texture set as a global texture under that id.
    static RenderTargetIdentifier Named(int nameID);
    static RenderTargetIdentifier Named(std::string_view name);
    std::string Describe() const;
};

// A recorded list of drawing commands that a camera runs at a point of its frame (Camera::AddCommandBuffer). The
// list only records; nothing is drawn until a camera runs it, every frame while it stays attached. Whoever makes
// a list owns it; a camera keeps only a weak handle, so a list that goes is simply no longer run.
class CommandBuffer : public Object {
public:
    static constexpr const char* DEFAULT_NAME = "Unnamed command buffer";
    // A temporary texture's width or height of -1: the camera's pixel size.
    static constexpr int CAMERA_SIZE = -1;
    // A material pass of -1: every pass of the shader.
    static constexpr int ALL_PASSES = -1;

    enum class Type {
        GetTemporary = 0,
        ReleaseTemporary = 1,
        Blit = 2,
        SetRenderTarget = 3,
        ClearRenderTarget = 4,
        DrawMesh = 5,
        SetGlobalTexture = 6,
    };
    struct Command {
        Type type = Type::Blit;
        int nameID = 0;
        int width = CAMERA_SIZE;
        int height = CAMERA_SIZE;
        int depth = 0;
        FilterMode filter = FilterMode::Bilinear;
        RenderTargetIdentifier source;
        RenderTargetIdentifier target;
        Ref<Material> material;
        int pass = ALL_PASSES;
        Ref<Mesh> mesh;
        Matrix4x4 matrix = Matrix4x4::Identity();
        int submesh = 0;
        bool clearColor = true;
        bool clearDepth = true;
        Color color;
        // One line, for the null device's record and for logs.
        std::string Describe() const;
    };

    CommandBuffer() { name = DEFAULT_NAME; }

    // A render texture for the rest of the camera's run of its lists, under a global texture name (shaders read
    // it by that name; commands name it by RenderTargetIdentifier::Named). It goes back at ReleaseTemporaryRT or
    // when the camera has run its lists for the frame.
    void GetTemporaryRT(int nameID, int width = CAMERA_SIZE, int height = CAMERA_SIZE, int depth = 0,
                        FilterMode filter = FilterMode::Bilinear);
    void ReleaseTemporaryRT(int nameID);
    // A copy of `source` into `target`; through a material it is a full-screen draw of the material's pass (every
    // pass for ALL_PASSES) with `source` as its "_MainTex".
    void Blit(const RenderTargetIdentifier& source, const RenderTargetIdentifier& target);
    void Blit(const RenderTargetIdentifier& source, const RenderTargetIdentifier& target, Material* material,
              int pass = ALL_PASSES);
    // Where the commands after it draw: `color`, with the depth of the camera's target (when `color` is another
    // texture, the camera's depth is copied into that texture's own).
    void SetRenderTarget(const RenderTargetIdentifier& color, const RenderTargetIdentifier& depth);
    // Clears the target the commands draw into now.
    void ClearRenderTarget(bool clearDepth, bool clearColor, const Color& backgroundColor);
    void DrawMesh(Mesh* mesh, const Matrix4x4& matrix, Material* material, int submesh = 0, int pass = ALL_PASSES);
    // The picture of `source` (the camera's current target is copied first) as the global texture of that id.
    void SetGlobalTexture(int nameID, const RenderTargetIdentifier& source);
    // Forgets every command.
    void Clear() { commands_.clear(); }

    const std::vector<Command>& Commands() const { return commands_; }
    int CommandCount() const { return static_cast<int>(commands_.size()); }

private:
    std::vector<Command> commands_;
};

}  // namespace engine
