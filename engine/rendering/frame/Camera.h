#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/graphics/CameraEvent.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/registry/EnumNames.h"

namespace engine {

class CommandBuffer;
class RenderTexture;
class TypeRegistry;

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };
inline constexpr EnumName<CameraClearFlags> CAMERA_CLEAR_FLAGS_NAMES[] = {{CameraClearFlags::Skybox, "Skybox"},
                                                                          {CameraClearFlags::SolidColor, "SolidColor"},
                                                                          {CameraClearFlags::Depth, "Depth"},
                                                                          {CameraClearFlags::Nothing, "Nothing"}};

// A view into the scene: its projection, where on the screen (or on its target texture) it shows, and what it
// draws. Enabled cameras draw every frame in depth order; Render() draws a camera once, enabled or not.
//
// Spaces: screen points are pixels from the bottom-left corner of the screen (Screen::Width x Height, or the
// target texture's size when it has one); viewport
// points are 0..1 across the camera's own rectangle. In both, z is the distance in world units in front of the
// camera along its forward axis. The camera looks along its transform's +z; the transform's scale is ignored.
class Camera : public Behaviour {
public:
    bool orthographic = false;
    // Half the view's height in world units (orthographic).
    float orthographicSize = 5.0f;
    // Vertical opening angle in degrees (perspective).
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // Drawing order among cameras: lower first.
    float depth = 0.0f;
    // The part of the screen the camera shows, 0..1 from the bottom left.
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    engine::Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    // The layers it draws, one bit per layer.
    int cullingMask = -1;
    // Where it draws; null is the screen.
    Ref<RenderTexture> targetTexture;

    // Draws the camera now, into its target texture or the screen (also when disabled).
    void Render();

    // Command lists run at a point of the camera's frame, every frame it draws, in the order they were attached.
    // A list is attached once per point: attaching it there again changes nothing. The camera keeps a weak handle;
    // a list that goes is no longer run.
    void AddCommandBuffer(CameraEvent event, CommandBuffer* buffer);
    void RemoveCommandBuffer(CameraEvent event, CommandBuffer* buffer);
    void RemoveCommandBuffers(CameraEvent event);
    void RemoveAllCommandBuffers();
    std::vector<CommandBuffer*> GetCommandBuffers(CameraEvent event) const;
    int CommandBufferCount() const;
    // View space to clip space (GL conventions: looking along -z, depth -1..1).
    Matrix4x4 ProjectionMatrix() const;
    // World space to view space: the camera's position and rotation undone, z turned to point backward.
    Matrix4x4 WorldToCameraMatrix() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The first enabled camera on an active object tagged "MainCamera", in scene load order; null when none.
    static Camera* Main();
    static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";

    // The camera's rectangle in screen pixels.
    Rect PixelRect() const;
    // Width over height of the pixel rectangle; 1 when it has no height.
    float Aspect() const;

    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    // A ray from the near plane through the screen point (its z is ignored). Orthographic: straight along the
    // camera's forward axis; perspective: away from the camera's position.
    Ray ScreenPointToRay(const Vector3& screen) const;
    static void RegisterType(TypeRegistry& registry);

private:
    std::vector<std::pair<CameraEvent, Ref<CommandBuffer>>> commandBuffers_;
    // The view matrix as last worked out, and the transform version it was worked out at (0: not yet).
    mutable Matrix4x4 view_;
    mutable uint64_t viewVersion_ = 0;
};

}  // namespace engine
