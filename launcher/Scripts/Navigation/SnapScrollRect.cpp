/*
 * Moves a horizontal scroll view to a requested position over several frames. SetTargetPosition
 * stores the target and rewinds the progress; Update then advances it to 1 and stays idle until
 * the next request.
 */
#include "launcher/Scripts/Navigation/SnapScrollRect.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/ui/canvas/RectTransform.h"

namespace Corvane::Launcher {

void SnapScrollRect::SetTargetPosition(float position) {
    // A position that is no number (a broken layout) would leave the view nowhere.
    if (!std::isfinite(position)) return;
    _targetPosition = position;
    _moveT = 0.0f;
}

void SnapScrollRect::Update() {
    if (_moveT >= 1.0f) return;
    // A speed of zero or less ends the glide in one frame instead of never.
    const float step = _speed > 0.0f ? _speed * engine::Time::UnscaledDeltaTime() : 1.0f;
    _moveT = engine::Mathf::MoveTowards(_moveT, 1.0f, step);
    const float eased = Interpolate::Get(_moveT, _interpolation);
    // The start is the current position, so steps compound: two frames eased at 0.5 cover 0.5,
    // then 0.75 of the way.
    SetHorizontalNormalizedPosition(engine::Mathf::Lerp(CurrentPosition(), _targetPosition, eased));
}

void SnapScrollRect::OnScroll(engine::PointerEventData&) {}

void SnapScrollRect::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<SnapScrollRect, engine::ScrollRect>("SnapScrollRect")
        .Qualified("Corvane.Launcher.SnapScrollRect", "Corvane.Launcher")
        .Field("_interpolation", &SnapScrollRect::_interpolation)
        .Field("_speed", &SnapScrollRect::_speed);
}

}  // namespace Corvane::Launcher
