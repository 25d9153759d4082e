/*
 * Follows a target rectangle by setting its own position anew in every Update; without a target or
 * an own rectangle it stays where it is.
 */
#include "game/ui/layout/UITargetPositioner.h"

#include "engine/core/GameObject.h"
#include "engine/registry/TypeBuilder.h"

void UITargetPositioner::Awake() { rectTransform = dynamic_cast<engine::RectTransform*>(GetTransform()); }

void UITargetPositioner::Update() {
    engine::RectTransform* own = rectTransform.Get();
    engine::RectTransform* to = target.Get();
    if (!own || !to) return;
    const engine::Rect mine = own->GetRect();
    const engine::Rect theirs = to->GetRect();
    // Widths of 200 for the target and 100 here, with x offsets 0.5 and -0.5, give 100 + 50 = 150:
    // with central pivots, the left edge here meets the target's right edge.
    const engine::Vector3 local(targetPivotOffset.x * theirs.width - pivotOffset.x * mine.width,
                                targetPivotOffset.y * theirs.height - pivotOffset.y * mine.height, 0.0f);
    const engine::Vector3 offset = own->TransformVector(local);
    engine::Vector3 position = to->Position() + offset;
    // Only x and y follow the target; the own depth is kept.
    position.z = own->Position().z;
    own->SetPosition(position);
}

void UITargetPositioner::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<UITargetPositioner, Behaviour>("UITargetPositioner")
        .Field("target", &UITargetPositioner::target)
        .Field("pivotOffset", &UITargetPositioner::pivotOffset)
        .Field("targetPivotOffset", &UITargetPositioner::targetPivotOffset);
}
