#include "engine/rendering/frame/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeAccess.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneStore.h"
#include "engine/core/Transform.h"
#include "engine/graphics/CommandBuffer.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Screen.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/rendering/frame/RenderSystem.h"
#include "engine/rendering/textures/RenderTexture.h"

namespace engine {

namespace {

// Where an object comes in the lookups' order: its scene (the kept objects' first, then in load order), then its
// place in the hierarchy in pre-order, as sibling indices from the root down.
std::vector<int> LookupOrder(const GameObject* object) {
    std::vector<int> key;
    for (const Transform* t = object->GetTransform(); t; t = t->Parent()) key.push_back(t->GetSiblingIndex());
    const Scene* scene = object->GetScene();
    const auto& scenes = RuntimeAccess::Scenes(Runtime::Get()).Loaded();
    int sceneIndex = -1;  // the kept objects' scene
    for (size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i].get() == scene) sceneIndex = static_cast<int>(i);
    key.push_back(sceneIndex);
    std::reverse(key.begin(), key.end());
    return key;
}

}  // namespace

Camera* Camera::Main() {
    // Called from many places every frame: rather than walking every object for the tag, it looks at the enabled
    // cameras, which the render system keeps as cameras are enabled, disabled and destroyed (a camera is listed
    // only while it is enabled on an active object). The tag is a plain field, so it is read on each call.
    RenderSystem* system = RenderSystem::Find();
    if (!system) return nullptr;
    Camera* main = nullptr;
    std::vector<int> mainOrder;
    for (Camera* camera : system->Cameras()) {
        const GameObject* object = camera->GetGameObject();
        if (!object || camera->IsDestroyRequested() || object->IsTearingDown() || object->tag != MAIN_CAMERA_TAG)
            continue;
        if (!main) {
            main = camera;
            continue;
        }
        // Several tagged cameras (rare): the first in the lookups' order, and on one object the first component.
        if (mainOrder.empty()) mainOrder = LookupOrder(main->GetGameObject());
        std::vector<int> order = LookupOrder(object);
        if (order < mainOrder || (object == main->GetGameObject() && camera->CreationOrder() < main->CreationOrder())) {
            main = camera;
            mainOrder = std::move(order);
        }
    }
    return main;
}

Rect Camera::PixelRect() const {
    const RenderTexture* target = targetTexture.Get();
    const float width = static_cast<float>(target ? target->width : Screen::Width());
    const float height = static_cast<float>(target ? target->height : Screen::Height());
    return {rect.x * width, rect.y * height, rect.width * width, rect.height * height};
}

float Camera::Aspect() const {
    const Rect pixels = PixelRect();
    return pixels.height > 0.0f && pixels.width > 0.0f ? pixels.width / pixels.height : 1.0f;
}

Matrix4x4 Camera::ProjectionMatrix() const {
    const float aspect = Aspect();
    if (orthographic)
        return Matrix4x4::Ortho(-orthographicSize * aspect, orthographicSize * aspect, -orthographicSize,
                                orthographicSize, nearClipPlane, farClipPlane);
    return Matrix4x4::Perspective(fieldOfView, aspect, nearClipPlane, farClipPlane);
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    const Transform* t = GetTransform();
    // Asked for every point put on the screen (sounds, markers, hints): inverted once per move of the camera.
    if (t && t->Version() == viewVersion_) return view_;
    const Matrix4x4 placed = t ? Matrix4x4::TRS(t->Position(), t->Rotation(), Vector3::One()) : Matrix4x4::Identity();
    const Matrix4x4 view = Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) * placed.Inverse();
    if (t) {
        view_ = view;
        viewVersion_ = t->Version();
    }
    return view;
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    const Rect pixels = PixelRect();
    // A camera without area on screen maps everything to its corner rather than dividing by zero.
    const float x = pixels.width != 0.0f ? (screen.x - pixels.x) / pixels.width : 0.0f;
    const float y = pixels.height != 0.0f ? (screen.y - pixels.y) / pixels.height : 0.0f;
    return {x, y, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    const Rect pixels = PixelRect();
    return {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height, viewport.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    // The point at view depth z under the viewport point: the clip-space x and y scaled back by that depth
    // (perspective) or taken as they are (orthographic), through the inverse projection and view.
    const Matrix4x4 projection = ProjectionMatrix();
    const float depth = viewport.z;
    const float ndcX = viewport.x * 2.0f - 1.0f, ndcY = viewport.y * 2.0f - 1.0f;
    Vector3 view;
    if (orthographic) {
        view = {(ndcX - projection.Get(0, 3)) / projection.Get(0, 0),
                (ndcY - projection.Get(1, 3)) / projection.Get(1, 1), -depth};
    } else {
        view = {ndcX * depth / projection.Get(0, 0), ndcY * depth / projection.Get(1, 1), -depth};
    }
    return WorldToCameraMatrix().Inverse().MultiplyPoint3x4(view);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector3 view = WorldToCameraMatrix().MultiplyPoint3x4(world);
    const Vector4 clip = ProjectionMatrix() * Vector4(view, 1.0f);
    // A point in the camera's own plane (perspective) has no place on the view; it lands on the centre.
    if (clip.w == 0.0f) return {0.5f, 0.5f, -view.z};
    return {clip.x / clip.w * 0.5f + 0.5f, clip.y / clip.w * 0.5f + 0.5f, -view.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    Vector3 viewport = ScreenToViewportPoint(screen);
    viewport.z = nearClipPlane;
    const Vector3 origin = ViewportToWorldPoint(viewport);
    const Transform* transform = GetTransform();
    const Vector3 forward = transform ? transform->Forward() : Vector3::Forward();
    if (orthographic || !transform) return Ray(origin, forward);
    const Vector3 through = origin - transform->Position();
    return Ray(origin, through.SqrMagnitude() > 0.0f ? through.Normalized() : forward);
}

void Camera::Render() { RenderSystem::Get().RenderCamera(this); }

void Camera::AddCommandBuffer(CameraEvent event, CommandBuffer* buffer) {
    if (!buffer) return;
    std::erase_if(commandBuffers_, [](const auto& entry) { return !entry.second; });
    for (const auto& [at, list] : commandBuffers_)
        if (at == event && list.Get() == buffer) return;
    commandBuffers_.emplace_back(event, buffer);
}

void Camera::RemoveCommandBuffer(CameraEvent event, CommandBuffer* buffer) {
    std::erase_if(commandBuffers_, [event, buffer](const auto& entry) {
        return !entry.second || (entry.first == event && entry.second.Get() == buffer);
    });
}

void Camera::RemoveCommandBuffers(CameraEvent event) {
    std::erase_if(commandBuffers_, [event](const auto& entry) { return !entry.second || entry.first == event; });
}

void Camera::RemoveAllCommandBuffers() { commandBuffers_.clear(); }

std::vector<CommandBuffer*> Camera::GetCommandBuffers(CameraEvent event) const {
    std::vector<CommandBuffer*> out;
    for (const auto& [at, list] : commandBuffers_)
        if (at == event && list) out.push_back(list.Get());
    return out;
}

int Camera::CommandBufferCount() const {
    int n = 0;
    for (const auto& entry : commandBuffers_) n += entry.second ? 1 : 0;
    return n;
}

void Camera::OnEnable() { RenderSystem::Get().AddCamera(this); }

void Camera::OnDisable() {
    if (RenderSystem* system = RenderSystem::Find()) system->RemoveCamera(this);
}

void Camera::OnDestroy() { OnDisable(); }

void Camera::RegisterType(TypeRegistry& registry) {
    registry.Enum<CameraClearFlags>("CameraClearFlags", CAMERA_CLEAR_FLAGS_NAMES);
    registry.Register<Camera, Behaviour>("Camera")
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("depth", &Camera::depth)
        .Field("rect", &Camera::rect)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("targetTexture", &Camera::targetTexture);
}

}  // namespace engine
