/*
 * Drives one button of the bar: a change of type sets the tooltip's text at once and the icon when
 * its lookup returns. Pointer events are only passed on through PointerHover and PointerClicked;
 * the hover look and the next type come when a listener calls Hover or ChangeType. The viewer has
 * to set iconLookup before a type change for the icon to follow.
 */
#include "launcher/Scripts/Video/VideoControl.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/ui/canvas/RawImage.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "launcher/Scripts/Downloadable/Localizations.h"
#include "launcher/Scripts/Downloadable/Visual.h"
#include "launcher/Scripts/Misc/Interpolator.h"
#include "launcher/Scripts/Misc/Utils.h"
#include "launcher/Scripts/Video/HoverBox.h"

namespace Corvane::Launcher {

void VideoControl::RegisterType(engine::TypeRegistry& registry) {
    registry.Enum<ControlType>("VideoControl.ControlType", CONTROL_TYPE_NAMES);
    registry.Register<VideoControl, engine::Behaviour>("VideoControl")
        .Qualified("Corvane.Launcher.VideoControl", "Corvane.Launcher")
        .Field("_colorInterpolator", &VideoControl::_colorInterpolator)
        .Field("_controls", &VideoControl::_controls)
        .Field("_image", &VideoControl::_image)
        .Field("_aspectRatioFitter", &VideoControl::_aspectRatioFitter)
        .Field("_hoverBox", &VideoControl::_hoverBox);
}

const char* VideoControl::ControlToIcon(ControlType type) {
    switch (type) {
        case ControlType::Play: return "play";
        case ControlType::Pause: return "pause";
        case ControlType::Mute: return "mute";
        case ControlType::Unmute: return "unmute";
        case ControlType::Youtube: return "youtube";
        case ControlType::Minimize: return "minimize";
    }
    // Reached only with a value outside the enum, such as a bad number in scene data.
    return "";
}

const char* VideoControl::ControlToText(ControlType type) {
    // The sound buttons' tooltips name the action, their icons the state.
    switch (type) {
        case ControlType::Play: return "play";
        case ControlType::Pause: return "pause";
        case ControlType::Mute: return "unmute";
        case ControlType::Unmute: return "mute";
        case ControlType::Youtube: return "youtube";
        case ControlType::Minimize: return "minimize";
    }
    return "";
}

void VideoControl::SetActiveControlType(ControlType type) {
    activeControlType_ = type;
    // Not awaited: the active type is already right while the icon may still show the previous
    // one.
    UpdateIcon(type);
}

void VideoControl::SetYoutubeActive(bool value) {
    youtubeActive_ = value;
    // A button that does not list Youtube only stores the flag and keeps its visibility.
    if (std::find(_controls.begin(), _controls.end(), ControlType::Youtube) != _controls.end())
        GetGameObject()->SetActive(value);
}

engine::Task<void> VideoControl::UpdateIcon(ControlType type) {
    co_await engine::BindOwner(this);
    // If Play is request 1 and Pause request 2, and the icon of 1 arrives last, 1 no longer equals
    // iconRequest_ and is dropped, so Pause stays.
    const uint64_t request = ++iconRequest_;
    // A key without a localisation gives an empty text, and HoverBox refuses to show without one.
    if (HoverBox* hoverBox = _hoverBox.Get())
        hoverBox->SetText(Localizations::GetString(ControlToText(type)).value_or(""));
    if (!iconLookup) co_return;
    std::shared_ptr<Visual> icon = co_await iconLookup(ControlToIcon(type));
    if (request != iconRequest_ || !icon || !icon->HasContent()) co_return;
    engine::RawImage* image = _image.Get();
    if (!image) co_return;
    image->SetTexture(icon->Texture());
    if (engine::AspectRatioFitter* fitter = _aspectRatioFitter.Get())
        fitter->SetAspectRatio(Utils::GetAspectRatio(image->GetTexture()));
}

void VideoControl::ChangeType() {
    if (_controls.empty()) return;
    auto it = std::find(_controls.begin(), _controls.end(), activeControlType_);
    // With Play and Pause listed, Play leads to Pause and Pause back to Play; a list of one gives
    // the same type again. The test for a missing type comes first because it + 1 is not valid at
    // the end.
    ControlType next = it == _controls.end() || it + 1 == _controls.end() ? _controls.front() : *(it + 1);
    SetActiveControlType(next);
}

void VideoControl::Hover(bool active) {
    if (HoverBox* hoverBox = _hoverBox.Get()) hoverBox->SetActive(active, false);
    if (Interpolator* interpolator = _colorInterpolator.Get()) interpolator->SetTarget(active);
}

void VideoControl::ResetControl() {
    if (Interpolator* interpolator = _colorInterpolator.Get()) interpolator->SetT(0.0f);
    // Goes through SetActiveControlType so that the icon and the tooltip's text return to the
    // first type too, not just the stored value.
    if (!_controls.empty()) SetActiveControlType(_controls.front());
    if (HoverBox* hoverBox = _hoverBox.Get()) hoverBox->SetActive(false, true);
}

void VideoControl::OnPointerEnter(engine::PointerEventData&) { PointerHover.Invoke(this, true); }

void VideoControl::OnPointerExit(engine::PointerEventData&) { PointerHover.Invoke(this, false); }

void VideoControl::OnPointerClick(engine::PointerEventData&) { PointerClicked.Invoke(this); }

}  // namespace Corvane::Launcher
