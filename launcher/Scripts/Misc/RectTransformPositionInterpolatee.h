#pragma once

#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "launcher/Scripts/Misc/IInterpolatee.h"

namespace engine {
class RectTransform;
class TypeRegistry;
}  // namespace engine

namespace Corvane::Launcher {

// Slides a rectangle from where its origin stood at the first set toward where its target stands at each set:
// point = origin + (target - origin) x v (limited to 0..1), as the anchored position, or as the world position
// (z = 0) when useAnchoredPosition is off.
class RectTransformPositionInterpolatee final : public engine::Behaviour, public IInterpolatee {
public:
    static void RegisterType(engine::TypeRegistry& registry);

    float T() const { return t; }
    void SetT(float value) override;

    void Awake() override;

    engine::Ref<engine::RectTransform> transformToModify;
    engine::Ref<engine::RectTransform> originTransform;
    engine::Ref<engine::RectTransform> targetTransform;
    bool useAnchoredPosition = true;
    float t = 0.0f;
    std::optional<engine::Vector2> originPosition;

private:
    // Missing rectangles fall back to this object's own ("Missing transform to modify!" when it has none).
    void FillMissing();
    engine::Vector2 PointOf(const engine::RectTransform& rect) const;
};

}  // namespace Corvane::Launcher
