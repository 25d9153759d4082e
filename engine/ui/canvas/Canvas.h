#pragma once

#include "engine/core/Object.h"
#include "engine/registry/EnumNames.h"
#include "engine/rendering/frame/Camera.h"
#include "engine/ui/canvas/UIBehaviour.h"

namespace engine {

class TypeRegistry;
class Camera;

// ScreenSpaceOverlay: world coordinates are screen pixels, drawn over everything; ScreenSpaceCamera: a plane
// `planeDistance` in front of `worldCamera` filling its view (overlay when no camera is set); WorldSpace: the
// canvas's rect transform stands in the scene and is seen through the main camera.
enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };
inline constexpr EnumName<RenderMode> RENDER_MODE_NAMES[] = {{RenderMode::ScreenSpaceOverlay, "ScreenSpaceOverlay"},
                                                             {RenderMode::ScreenSpaceCamera, "ScreenSpaceCamera"},
                                                             {RenderMode::WorldSpace, "WorldSpace"}};

// The root of a UI tree: every graphic below it (up to a nested canvas with its own sorting) is drawn with it, in
// hierarchy order, and canvases are drawn by sortingOrder (lower first). Elements under no canvas are neither
// drawn nor hit.
class Canvas : public UIBehaviour {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    float planeDistance = 100.0f;
    // A nested canvas keeps its parent's order unless it overrides it.
    bool overrideSorting = false;
    int sortingOrder = 0;
    bool pixelPerfect = false;
    // UI units per world unit for sprites (the scaler may set it).
    float referencePixelsPerUnit = 100.0f;

    // Screen pixels per UI unit (screen-space canvases; set by a CanvasScaler).
    float ScaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float factor);

    // No enabled canvas above it.
    bool IsRootCanvas() const;
    Canvas* RootCanvas() const;
    // The canvas whose sort order this one draws with: itself when root or overriding, else its parent's.
    Canvas* SortingCanvas() const;
    // The camera that sees this canvas: null for overlays (and camera mode without a camera), the world
    // camera, else the main camera for world space.
    Camera* EventCamera() const;
    // True when its world coordinates are screen pixels.
    bool IsOverlay() const;

    // Runs every scaler, re-places every rect transform and processes the layout marks now.
    static void ForceUpdateCanvases();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class UiSystem;
    // The UI system's hand-off: fits a root screen-space canvas to the screen (or its camera's view).
    void InternalPlaceRoot();

    float scaleFactor_ = 1.0f;

public:
    static void RegisterType(TypeRegistry& registry);
};

// The canvas an element belongs to: the nearest enabled canvas at or above it; null when none.
Canvas* CanvasOf(const Transform* transform);

}  // namespace engine
