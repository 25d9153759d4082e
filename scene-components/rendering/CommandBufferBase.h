#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/graphics/CameraEvent.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"

namespace engine {
class Camera;
class CommandBuffer;
class Material;
class Mesh;
class TypeRegistry;
}  // namespace engine

namespace CorvaneCore::Rendering {

// Which way up a full-screen quad shows its texture: HorizontalFlip exchanges the top and bottom rows.
enum class QuadMode { Default = 0, HorizontalFlip = 1 };

// A component that builds a list of drawing commands and keeps it attached to a camera, at a point of the
// camera's frame, while it is enabled: enabling attaches a freshly built list, disabling (also by its object going
// inactive) and destroying detach it. The list is owned here and rebuilt at every attach, so a change of the
// settings takes effect at the next enable.
class CommandBufferBase : public engine::Behaviour {
public:
    // Scene data; left empty, the camera on the same object.
    engine::Ref<engine::Camera> camera;
    engine::CameraEvent cameraEvent = engine::DEFAULT_CAMERA_EVENT;

    ~CommandBufferBase() override;

    // Detaches the list from the camera and point in force and forgets it.
    virtual void Dispose();
    // The component is enabled (and, for effects, can run).
    virtual bool Active() const;

    // The current list; made when there is none: SetupCommandBuffer, then EnsureCommandBufferName.
    engine::CommandBuffer* CommandBuffer();
    // Names a list without a name (or the default "Unnamed command buffer", any case) after the component's type.
    void EnsureCommandBufferName(engine::CommandBuffer* list) const;
    void AddCommandBuffer();
    // With a live camera: Dispose, then attaches a freshly built list there.
    void AddCommandBuffer(engine::Camera* target, engine::CameraEvent event);
    void RemoveCommandBuffer(engine::Camera* target, engine::CameraEvent event);
    // Dispose, then attach again when Active.
    void SetCommandBufferDirty();
    // Whether the list is attached to the camera now.
    bool IsAttached() const;

    // The shared full-screen quads, made on first use: (-1,-1), (1,-1), (-1,1), (1,1) in the z = 0 plane.
    static engine::Mesh* GetQuad(QuadMode mode);
    static engine::Mesh* CreateQuad(QuadMode mode);
    static std::vector<engine::Vector2> GetQuadUvs(QuadMode mode);
    // Four coordinates for mode value m and offset (ox, oy): (ox, oy+m), (ox+1, oy+m), (ox, oy+1-m), (ox+1, oy+1-m).
    static void SetQuadUvs(std::vector<engine::Vector2>& uvs, QuadMode mode,
                           engine::Vector2 offset = engine::Vector2(0.0f, 0.0f));
    static void DrawMesh(engine::CommandBuffer* list, engine::Mesh* mesh, engine::Material* material, int pass);
    static void DrawMesh(engine::CommandBuffer* list, engine::Mesh* mesh, const engine::Matrix4x4& transformation,
                         engine::Material* material, int pass);
    static void DrawQuad(engine::CommandBuffer* list, engine::Material* material, QuadMode mode, int pass);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void RegisterType(engine::TypeRegistry& registry);

protected:
    virtual void SetupCommandBuffer(engine::CommandBuffer* list) = 0;
    bool CameraIsLive() const;

private:
    static engine::Ref<engine::Mesh> QUAD;
    static engine::Ref<engine::Mesh> FLIPPED_QUAD;

    std::unique_ptr<engine::CommandBuffer> commandBuffer_;
    // Where the list was attached, so that it is detached from there even when the settings changed since.
    engine::Ref<engine::Camera> attachedCamera_;
    engine::CameraEvent attachedEvent_ = engine::DEFAULT_CAMERA_EVENT;
};

}  // namespace CorvaneCore::Rendering
