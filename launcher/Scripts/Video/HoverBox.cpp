/*
 * Shows a tooltip and hides it again by a deadline: SetActive stores the time at which the box
 * must go, and Update fades it out once that time has passed. The text has to be set before
 * SetActive, because an empty one is only tested there.
 */
#include "launcher/Scripts/Video/HoverBox.h"

#include "engine/core/Time.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/ui/text/Text.h"
#include "launcher/Scripts/Misc/Interpolator.h"

namespace Corvane::Launcher {

void HoverBox::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<HoverBox, engine::Behaviour>("HoverBox")
        .Qualified("Corvane.Launcher.HoverBox", "Corvane.Launcher")
        .Field("_text", &HoverBox::_text)
        .Field("_interpolator", &HoverBox::_interpolator)
        .Field("_hoverTime", &HoverBox::_hoverTime);
}

void HoverBox::Awake() {
    if (_interpolator) _interpolator->SetT(0.0f);
}

void HoverBox::SetActive(bool active, bool instant) {
    const engine::Text* text = _text.Get();
    shown_ = active && text && !text->GetText().empty();
    if (Interpolator* interpolator = _interpolator.Get()) {
        if (instant) interpolator->SetT(shown_ ? 1.0f : 0.0f);
        else interpolator->SetTarget(shown_);
    }
    // Shown at 10 s with a _hoverTime of 2, the box goes after 12 s. Minus infinity means no
    // deadline.
    _lastHoverTime = shown_ ? engine::Time::UnscaledTime() + _hoverTime : -std::numeric_limits<float>::infinity();
}

void HoverBox::SetText(const std::string& text) {
    if (_text) _text->SetText(text);
}

void HoverBox::Update() {
    if (engine::Time::UnscaledTime() <= _lastHoverTime) return;
    // Minus infinity always passes the test above, so without this a hidden box would be told to
    // hide again every frame.
    if (_lastHoverTime == -std::numeric_limits<float>::infinity()) return;
    SetActive(false, false);
}

}  // namespace Corvane::Launcher
