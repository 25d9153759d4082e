/*
 * Finds the canvas an element belongs to, resolves the root, sorting canvas and camera of nested
 * canvases, and fits a root screen-space canvas to the screen or its camera's view. Enabling a
 * canvas adds it to the UI system and places it; disabling or destroying removes it. Overlay and
 * camera questions are answered from the root, so a nested canvas's own render mode has no say in
 * them.
 */
#include "engine/ui/canvas/Canvas.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/rendering/frame/Camera.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/UiSystem.h"

namespace engine {

// Canvases that are disabled or about to be destroyed are passed over, so an element under one
// belongs to the next enabled canvas further up.
Canvas* CanvasOf(const Transform* transform) {
    for (const Transform* t = transform; t; t = t->Parent())
        for (auto& c : t->GetGameObject()->Components())
            if (auto* canvas = ComponentCast<Canvas>(c.get());
                canvas && !canvas->IsDestroyRequested() && canvas->Enabled())
                return canvas;
    return nullptr;
}

void Canvas::SetScaleFactor(float factor) {
    // Written as a negation so that NaN is refused along with zero and negatives;
    // InternalPlaceRoot divides by this factor.
    if (!(factor > 0.0f) || factor == scaleFactor_) return;
    scaleFactor_ = factor;
    // Texts are rasterised for the new density.
    UiSystem::Get().InternalMarkTreeDirty(GetTransform());
}

bool Canvas::IsRootCanvas() const {
    const Transform* parent = GetTransform()->Parent();
    return !parent || !CanvasOf(parent);
}

Canvas* Canvas::RootCanvas() const {
    // Starts with itself and is replaced by each enabled canvas on the way up, so the topmost wins
    // and the result is never null.
    Canvas* root = const_cast<Canvas*>(this);
    for (const Transform* t = GetTransform()->Parent(); t; t = t->Parent())
        if (Canvas* c = t->GetGameObject()->GetComponent<Canvas>(); c && c->Enabled()) root = c;
    return root;
}

Canvas* Canvas::SortingCanvas() const {
    // The loop ends at a root, so CanvasOf always finds a canvas when it is called in the body.
    const Canvas* c = this;
    while (!c->overrideSorting && !c->IsRootCanvas()) c = CanvasOf(c->GetTransform()->Parent());
    return const_cast<Canvas*>(c);
}

bool Canvas::IsOverlay() const {
    const Canvas* root = RootCanvas();
    return root->renderMode == RenderMode::ScreenSpaceOverlay ||
           (root->renderMode == RenderMode::ScreenSpaceCamera && !root->worldCamera);
}

Camera* Canvas::EventCamera() const {
    const Canvas* root = RootCanvas();
    if (root->IsOverlay()) return nullptr;
    // Not null here: IsOverlay has already caught camera mode without a camera.
    if (root->renderMode == RenderMode::ScreenSpaceCamera) return root->worldCamera.Get();
    return root->worldCamera ? root->worldCamera.Get() : Camera::Main();
}

void Canvas::ForceUpdateCanvases() { UiSystem::Get().UpdateCanvases(); }

void Canvas::Awake() { UIBehaviour::Awake(); }

void Canvas::OnEnable() {
    UiSystem::Get().AddCanvas(this);
    // Placed at once, so pointer hits in its first frame already see it where it will be drawn.
    InternalPlaceRoot();
}

void Canvas::OnDisable() {
    // Find may give null, in which case there is nothing to be removed from.
    if (UiSystem* ui = UiSystem::Find()) ui->RemoveCanvas(this);
}

void Canvas::OnDestroy() {
    if (UiSystem* ui = UiSystem::Find()) ui->RemoveCanvas(this);
}

void Canvas::InternalPlaceRoot() {
    RectTransform* rt = GetRectTransform();
    if (!rt || !IsRootCanvas() || renderMode == RenderMode::WorldSpace) return;
    const Vector2 screen{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    const float s = scaleFactor_;
    // The pivot is set to the middle below, so the position is the screen's centre: (960, 540) at
    // 1920 x 1080.
    Vector3 position{screen.x * 0.5f, screen.y * 0.5f, 0.0f};
    Quaternion rotation = Quaternion::Identity();
    float worldScale = s;
    const Camera* camera = renderMode == RenderMode::ScreenSpaceCamera ? worldCamera.Get() : nullptr;
    if (camera) {
        // A plane filling the camera's view at planeDistance, one unit a scaled screen pixel.
        const Transform* eye = camera->GetTransform();
        // The view's height in world units at the plane. A 60 degree field of view at distance 100
        // gives 2 * 100 * tan(30°), about 115.5; on 1080 pixels that is about 0.107 units a pixel.
        const float h = camera->orthographic
                            ? 2.0f * camera->orthographicSize
                            : 2.0f * planeDistance * std::tan(camera->fieldOfView * 0.5f * Mathf::DEG_TO_RAD);
        worldScale = (screen.y > 0.0f ? h / screen.y : 1.0f) * s;
        position = eye->Position() + eye->Forward() * planeDistance;
        rotation = eye->Rotation();
    }
    // From here on values are written only when they differ, so placing a settled canvas again
    // leaves its transform alone.
    if (rt->AnchorMin() != Vector2::Zero()) rt->SetAnchorMin(Vector2::Zero());
    if (rt->AnchorMax() != Vector2::Zero()) rt->SetAnchorMax(Vector2::Zero());
    if (rt->Pivot() != Vector2(0.5f, 0.5f)) rt->SetPivot({0.5f, 0.5f});
    // Size and scale cancel out: at factor 2 a 1920 x 1080 screen is 960 x 540 units, each drawn
    // two pixels wide.
    const Vector2 size = screen / s;
    if (rt->SizeDelta() != size) rt->SetSizeDelta(size);
    const Vector3 scale{worldScale, worldScale, worldScale};
    if (rt->LossyScale() != scale) {
        const Transform* parent = rt->Parent();
        // The wanted scale is a world scale, so the parent's is divided out: 1 under a parent of 2
        // needs a local 0.5. An axis where the parent is zero takes the wanted scale undivided.
        const Vector3 ps = parent ? parent->LossyScale() : Vector3::One();
        rt->SetLocalScale({ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                           ps.z != 0 ? scale.z / ps.z : scale.z});
    }
    if (rt->Rotation() != rotation) rt->SetRotation(rotation);
    if (rt->Position() != position) rt->SetPosition(position);
}

void Canvas::RegisterType(TypeRegistry& registry) {
    registry.Enum<RenderMode>("RenderMode", RENDER_MODE_NAMES);
    // The scale factor is a property, not a field, so values set through the registry pass
    // SetScaleFactor's checks.
    registry.Register<Canvas, UIBehaviour>("Canvas")
        .Field("renderMode", &Canvas::renderMode)
        .Field("worldCamera", &Canvas::worldCamera)
        .Field("planeDistance", &Canvas::planeDistance)
        .Field("overrideSorting", &Canvas::overrideSorting)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("pixelPerfect", &Canvas::pixelPerfect)
        .Field("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit)
        .Property("scaleFactor", &Canvas::ScaleFactor, &Canvas::SetScaleFactor);
}

}  // namespace engine
