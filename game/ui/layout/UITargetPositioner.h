#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/ui/canvas/RectTransform.h"

namespace engine {
class TypeRegistry;
}

// Keeps its rectangle at a point of another rectangle: its own point `pivotOffset` (fractions of its size) on the
// target's point `targetPivotOffset` (fractions of the target's size), measured from the pivots.
class UITargetPositioner : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> target;
    engine::Vector2 pivotOffset;
    engine::Vector2 targetPivotOffset;

    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::RectTransform> rectTransform;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
