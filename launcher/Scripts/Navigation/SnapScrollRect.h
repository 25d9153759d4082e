#pragma once

#include "engine/ui/controls/ScrollRect.h"
#include "game/common/Interpolate.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace Corvane::Launcher {

// The launcher's horizontal scroll view: given a target position it glides there along its curve on unscaled time,
// easing each frame from where the view stands. The scroll wheel does nothing; dragging works as in any scroll view.
class SnapScrollRect final : public engine::ScrollRect {
public:
    static void RegisterType(engine::TypeRegistry& registry);

    // Scene data.
    Interpolation _interpolation = Interpolation::ExpoEaseOut;
    // Progress per second.
    float _speed = 1.0f;

    engine::RectTransform* Content() const { return content.Get(); }
    float TargetPosition() const { return _targetPosition; }
    // Starts a glide to the position (0..1 across the content).
    void SetTargetPosition(float position);
    float CurrentPosition() const { return HorizontalNormalizedPosition(); }
    bool IsGliding() const { return _moveT < 1.0f; }

    void Update() override;
    void OnScroll(engine::PointerEventData& eventData) override;

private:
    float _moveT = 1.0f;
    float _targetPosition = 0.0f;
};

}  // namespace Corvane::Launcher
