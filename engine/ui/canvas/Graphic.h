#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/canvas/UIBehaviour.h"
#include "engine/ui/canvas/UiGeometry.h"

namespace engine {

class TypeRegistry;
class Camera;
class Canvas;
class Texture2D;

// Something drawn in a canvas: its geometry in its rectangle, its colour, and whether pointers hit it.
// The geometry is made again only after a change (colour, rectangle, content).
class Graphic : public UIBehaviour {
public:
    engine::Color Color() const { return color_; }
    void SetColor(const engine::Color& color);
    // Hit by pointer raycasts.
    bool raycastTarget = true;
    // Clipped by masks above it.
    bool maskable = true;

    // The canvas it is drawn in, or null.
    Canvas* GetCanvas() const;
    // Its place in its canvas's last drawing (0 first); -1 when it was not drawn.
    int Depth() const { return depth_; }

    // The colour the geometry is multiplied by on top of `color`: Selectable transitions fade it.
    engine::Color TintColor() const { return tint_; }
    void CrossFadeColor(const engine::Color& target, float duration, bool ignoreTimeScale, bool useAlpha);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

    void SetVerticesDirty() { verticesDirty_ = true; }
    // Asks the layout above to run again.
    void SetLayoutDirty();
    void SetAllDirty();

    // The picture the default geometry uses (white when none).
    virtual Texture2D* MainTexture() const { return nullptr; }
    // The geometry in local space, rebuilt when dirty.
    const UiGeometry& Geometry();

    // Whether the point (already inside the rectangle) counts as a hit; images may say no for clear parts.
    virtual bool IsRaycastLocationValid(const Vector2& /*localPoint*/) const { return true; }

    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;

protected:
    // Fills the geometry; the default is the rectangle in `color`.
    virtual void OnPopulateMesh(UiGeometry& geometry);

    engine::Color color_ = engine::Color::White();

private:
    friend class UiSystem;
    // The UI system's hand-offs: the graphic's place in the drawing order, and a frame of a running cross-fade
    // (false when none runs).
    void InternalSetDepth(int depth) { depth_ = depth; }
    bool InternalAdvanceTint(float scaledDelta, float unscaledDelta);

    UiGeometry geometry_;
    bool verticesDirty_ = true;
    int depth_ = -1;
    engine::Color tint_ = engine::Color::White();
    engine::Color tintFrom_ = engine::Color::White();
    engine::Color tintTo_ = engine::Color::White();
    float tintElapsed_ = 0.0f;
    float tintDuration_ = 0.0f;
    bool tintUnscaled_ = false;
    bool tintRunning_ = false;

public:
    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
