#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/graphics/CameraEvent.h"
#include "engine/graphics/CommandBuffer.h"
#include "engine/graphics/RenderTexturePool.h"
#include "engine/math/Matrix4x4.h"
#include "engine/rendering/frame/RenderDevice.h"

namespace engine {

class Camera;
class Light;
class Material;
class PostProcessVolume;
class Projector;
class Renderer;

// Draws the scene every frame: each enabled camera in depth order (lower first) clears its view as its flags
// say, draws the skybox, then the opaque renderers it sees (its culling mask, its view volume) grouped by
// material, then the projectors' marks on them, then the transparent renderers from back to front, running its
// command lists at their points and its image effects at the end (docs/rendering.md). Drawing goes to a
// RenderDevice: the null one until a backend with a picture is installed.
class RenderSystem : public EngineSystem {
public:
    RenderSystem();
    ~RenderSystem() override;

    // The current runtime's system, added to it on first use.
    static RenderSystem& Get();
    // Null when the current runtime has none.
    static RenderSystem* Find();

    void SetDevice(std::unique_ptr<RenderDevice> device);
    RenderDevice& Device() { return *device_; }

    unsigned Stages() const override { return StageBit(EngineStage::Drawing); }
    void Render() override;
    void RenderCamera(Camera* camera);
    void ComponentDestroyed(Component* component) override;
    void ComponentsDestroyed(Component* const* components, unsigned long count) override;

    // What the last frame drew, over all its cameras.
    struct FrameStats {
        int cameras = 0;
        int considered = 0;
        int culled = 0;
        int opaque = 0;
        int transparent = 0;
        int projected = 0;
        int postProcessed = 0;   // cameras whose picture went through the post-processing stack
        int commandBuffers = 0;  // command lists run
        int commands = 0;        // their commands
        int imageEffects = 0;    // cameras whose picture went through render-image handlers
    };
    // What the last frame drew, over all its cameras. On a device that takes no draws, with no visibility or
    // will-render handler on any drawn object, a frame works out nothing of what the cameras see until someone asks
    // (this or Renderer::IsVisible()): the first question works it out from the scene as it stands, and from then on
    // every frame of this runtime culls.
    const FrameStats& LastFrame();
    // What the last frame's cameras saw is wanted: worked out now if that frame skipped it, and every frame from now
    // on (Renderer::IsVisible() calls this).
    void WatchVisibility();

    void AddRenderer(Renderer* renderer);
    void RemoveRenderer(Renderer* renderer);
    void AddLight(Light* light);
    void RemoveLight(Light* light);
    void AddCamera(Camera* camera);
    void RemoveCamera(Camera* camera);
    // The cameras that are enabled on active objects, in the order they were enabled.
    const std::vector<Camera*>& Cameras() const { return cameras_; }
    void AddProjector(Projector* projector);
    void RemoveProjector(Projector* projector);
    void AddVolume(PostProcessVolume* volume);
    void RemoveVolume(PostProcessVolume* volume);

    // Textures lent to image effects and command lists (Graphics::GetTemporary).
    RenderTexturePool& Temporaries() { return temporaries_; }
    // Graphics::Blit.
    void Blit(Texture* source, RenderTexture* destination, Material* material, int pass);

private:
    struct Entry {
        Renderer* renderer;
        const Mesh* mesh;
        const Material* material;
        Matrix4x4 model;
        float depth;  // along the camera's view, for the transparent order
        int queue;
        const BillboardQuad* quads;
        int quadCount;
    };
    // A renderer in a camera's view, before its materials are read.
    struct Seen {
        Renderer* renderer;
        const Mesh* mesh;
        Matrix4x4 model;
        float depth;
    };
    // What one camera's command lists have made while it draws.
    struct CommandRun {
        int width = 0;
        int height = 0;
        std::map<int, RenderTexture*> temporaries;
    };
    // False when a will-render handler destroyed the camera. `tell`: will-render handlers hear of what is seen.
    bool Collect(Camera& camera, const Matrix4x4& viewProjection, const Vector3& eye, const Vector3& forward,
                 bool tell);
    // Whether this frame works out what its cameras see, and the handlers' presence it depends on.
    bool CullsThisFrame();
    void FindHandlers();
    // Works out what the cameras see from the scene as it stands, for a frame that skipped it: the renderers'
    // visibility and the last frame's culling counts, with no handler told.
    void CatchUp();
    void RunCommandBuffers(Camera& camera, CameraEvent event, const PassState& state, CommandRun& run);
    void RunCommand(const CommandBuffer::Command& command, CommandRun& run);
    // False when a handler destroyed the camera.
    bool RunImageEffects(Camera& camera, RenderTexture* source, RenderTexture* target, int x, int y, int width,
                         int height, const PassState& state);
    void ReportVisibility();
    void DrawSkybox(Camera& camera, const Material& skybox);
    // `draw`: hand the marks to the device (else only count them).
    void DrawProjectors(Camera& camera, bool draw);
    void FillLights(PassState& state) const;

    std::unique_ptr<RenderDevice> device_;
    std::unique_ptr<Material> defaultMaterial_;
    std::unique_ptr<Material> projectorMaterial_;
    std::unique_ptr<Material> defaultSky_;
    std::vector<Renderer*> renderers_;
    std::vector<Light*> lights_;
    std::vector<Camera*> cameras_;
    std::vector<Projector*> projectors_;
    std::vector<PostProcessVolume*> volumes_;
    std::vector<Seen> seen_;
    std::vector<Entry> opaque_;
    std::vector<Entry> transparent_;
    RenderTexturePool temporaries_;
    // The copies of cameras' targets that command lists set as global textures, by name.
    std::map<int, std::unique_ptr<RenderTexture>> targetCopies_;
    // The world bounds of opaque_'s renderers as spheres, made for the first projector of a camera and kept for
    // the others.
    std::vector<std::pair<Vector3, float>> receiverSpheres_;
    std::vector<Matrix4x4> models_;
    // Whether any renderer's object has a will-render or a visibility handler among its components (live or not),
    // worked out again only when a hierarchy changed (engine::HierarchyChanges()) or a renderer came or went:
    // without one, the pass asks no renderer's object for its handlers.
    bool handlersKnown_ = false;
    bool anyWillRender_ = false;
    bool anyVisibility_ = false;
    uint64_t handlersAt_ = 0;
    // Someone asked what the cameras saw (LastFrame, Renderer::IsVisible): every frame culls from then on.
    bool visibilityAsked_ = false;
    // The frame being drawn works out what its cameras see; the last frame did.
    bool culling_ = true;
    bool culledLastFrame_ = true;
    FrameStats frame_;
    FrameStats last_;
    int sceneLoadedKey_ = 0;
};

}  // namespace engine
