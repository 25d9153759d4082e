/*
 * Keeps a canvas graphic's mesh lazily: changes only mark it dirty, and Geometry() clears and
 * refills it through OnPopulateMesh at the next request. A cross-fade runs apart from the mesh, in
 * tint_: CrossFadeColor starts it and reports to UiSystem, and InternalAdvanceTint moves it on by
 * one frame's delta until it ends.
 */
#include "engine/ui/canvas/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/UiSystem.h"
#include "engine/ui/layout/LayoutRebuilder.h"

namespace engine {

void Graphic::SetColor(const engine::Color& color) {
    if (color == color_) return;
    color_ = color;
    SetVerticesDirty();
}

Canvas* Graphic::GetCanvas() const { return CanvasOf(GetTransform()); }

void Graphic::SetLayoutDirty() {
    if (RectTransform* rt = GetRectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void Graphic::SetAllDirty() {
    SetVerticesDirty();
    SetLayoutDirty();
}

void Graphic::CrossFadeColor(const engine::Color& target, float duration, bool ignoreTimeScale, bool useAlpha) {
    engine::Color to = target;
    // Without useAlpha the current alpha is kept, even when it is partway through another fade.
    if (!useAlpha) to.a = tint_.a;
    // An inactive graphic or a duration of zero or less jumps to the target and drops a running
    // fade.
    if (duration <= 0.0f || !IsActive()) {
        tint_ = to;
        tintRunning_ = false;
        return;
    }
    // Starts from the tint shown now, so a fade that interrupts another does not jump.
    tintFrom_ = tint_;
    tintTo_ = to;
    tintElapsed_ = 0.0f;
    tintDuration_ = duration;
    tintUnscaled_ = ignoreTimeScale;
    tintRunning_ = true;
    UiSystem::Get().InternalTintStarted(this);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    engine::Color target = tint_;
    target.a = alpha;
    CrossFadeColor(target, duration, ignoreTimeScale, true);
}

bool Graphic::InternalAdvanceTint(float scaledDelta, float unscaledDelta) {
    if (!tintRunning_) return false;
    tintElapsed_ += tintUnscaled_ ? unscaledDelta : scaledDelta;
    // A duration of 0.5 with 0.2 elapsed gives t = 0.4; the clamp keeps a long last frame from
    // overshooting.
    const float t = tintDuration_ > 0.0f ? Mathf::Clamp01(tintElapsed_ / tintDuration_) : 1.0f;
    tint_ = engine::Color::Lerp(tintFrom_, tintTo_, t);
    if (t >= 1.0f) tintRunning_ = false;
    return tintRunning_;
}

const UiGeometry& Graphic::Geometry() {
    if (verticesDirty_) {
        // Cleared first because OnPopulateMesh only adds, and may return early to leave the
        // geometry empty.
        geometry_.Clear();
        OnPopulateMesh(geometry_);
        verticesDirty_ = false;
    }
    return geometry_;
}

void Graphic::OnPopulateMesh(UiGeometry& geometry) {
    const RectTransform* rt = GetRectTransform();
    if (!rt) return;
    const Rect r = rt->GetRect();
    geometry.UseTexture(MainTexture());
    geometry.AddRect(r.Min(), r.Max(), {0.0f, 0.0f}, {1.0f, 1.0f}, color_);
}

void Graphic::OnEnable() { SetAllDirty(); }

void Graphic::OnDisable() {
    depth_ = -1;
    SetLayoutDirty();
}

void Graphic::OnRectTransformDimensionsChange() { SetVerticesDirty(); }

void Graphic::RegisterType(TypeRegistry& registry) {
    registry.Register<Graphic, UIBehaviour>("Graphic")
        .Property("color", &Graphic::Color, &Graphic::SetColor)
        .Field("raycastTarget", &Graphic::raycastTarget)
        .Field("maskable", &Graphic::maskable);
}

}  // namespace engine
