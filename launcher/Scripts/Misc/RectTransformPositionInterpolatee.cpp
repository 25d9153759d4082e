/*
 * Moves a rectangle along the straight line from a start point to a target by a progress value.
 * The start point is read once, on the first SetT that finds an origin, and kept in
 * originPosition; the target is read on each call, so a target that moves is followed.
 */
#include "launcher/Scripts/Misc/RectTransformPositionInterpolatee.h"

#include "engine/core/Logger.h"
#include "engine/math/Mathf.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/ui/canvas/RectTransform.h"

namespace Corvane::Launcher {

void RectTransformPositionInterpolatee::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<RectTransformPositionInterpolatee, engine::Behaviour>("RectTransformPositionInterpolatee")
        .Qualified("Corvane.Launcher.RectTransformPositionInterpolatee", "Corvane.Launcher")
        .Field("transformToModify", &RectTransformPositionInterpolatee::transformToModify)
        .Field("originTransform", &RectTransformPositionInterpolatee::originTransform)
        .Field("targetTransform", &RectTransformPositionInterpolatee::targetTransform)
        .Field("useAnchoredPosition", &RectTransformPositionInterpolatee::useAnchoredPosition)
        .Field("t", &RectTransformPositionInterpolatee::t);
}

void RectTransformPositionInterpolatee::Awake() { FillMissing(); }

void RectTransformPositionInterpolatee::FillMissing() {
    if (!transformToModify) {
        transformToModify = GetComponent<engine::RectTransform>();
        if (!transformToModify) engine::Logger::Error("Missing transform to modify!");
    }
    // With no origin given, the start is where the moved rectangle itself stands when SetT first
    // reads it.
    if (!originTransform) originTransform = transformToModify;
}

// Start and target both go through here, so they are in the same space, the one SetT writes back
// to.
engine::Vector2 RectTransformPositionInterpolatee::PointOf(const engine::RectTransform& rect) const {
    if (useAnchoredPosition) return rect.AnchoredPosition();
    const engine::Vector3 world = rect.Position();
    return {world.x, world.y};
}

void RectTransformPositionInterpolatee::SetT(float value) {
    t = value;
    // Read once because the origin may be the rectangle being moved: going from 0 to 100, a value
    // of 0.5 gives 50, and a second 0.5 from a fresh reading would give 75. FillMissing runs again
    // in case SetT comes before Awake.
    if (!originPosition) {
        FillMissing();
        if (originTransform) originPosition = PointOf(*originTransform);
    }
    engine::RectTransform* target = targetTransform.Get();
    engine::RectTransform* modified = transformToModify.Get();
    if (!originPosition || !target || !modified) return;
    // Curves that overshoot are held at the ends. From x 10 to 110, 0.25 gives 35 and 1.2 gives
    // 110.
    const float k = engine::Mathf::Clamp01(value);
    const engine::Vector2 to = PointOf(*target);
    const engine::Vector2 point{originPosition->x + (to.x - originPosition->x) * k,
                                originPosition->y + (to.y - originPosition->y) * k};
    if (useAnchoredPosition) modified->SetAnchoredPosition(point);
    else modified->SetPosition({point.x, point.y, 0.0f});
}

}  // namespace Corvane::Launcher
