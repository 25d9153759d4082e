#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/registry/EnumNames.h"
#include "engine/ui/events/EventHandlers.h"

namespace engine {
class AspectRatioFitter;
class RawImage;
class TypeRegistry;
}  // namespace engine

namespace Corvane::Launcher {

class HoverBox;
class Interpolator;
class Visual;

// The remote icon table's lookup by key (the launcher screen's); empty: no lookup, the icons of the scene stay.
using IconLookup = std::function<engine::Task<std::shared_ptr<Visual>>(const std::string& key)>;

// One button of the video viewer's bar. It cycles through its list of types (the first is the one it resets to);
// its type names what it shows: for play and pause the action, for the sound the current state (the muted icon,
// with the tooltip "unmute", unmutes). A pointer over it, leaving it or clicking it (any button) is reported to
// the viewer, which acts.
class VideoControl final : public engine::Behaviour,
                           public engine::IPointerEnterHandler,
                           public engine::IPointerExitHandler,
                           public engine::IPointerClickHandler {
public:
    static void RegisterType(engine::TypeRegistry& registry);

    enum class ControlType : int { Play = 0, Pause = 1, Mute = 2, Unmute = 3, Youtube = 4, Minimize = 5 };
    static constexpr engine::EnumName<ControlType> CONTROL_TYPE_NAMES[] = {
        {ControlType::Play, "Play"},     {ControlType::Pause, "Pause"},     {ControlType::Mute, "Mute"},
        {ControlType::Unmute, "Unmute"}, {ControlType::Youtube, "Youtube"}, {ControlType::Minimize, "Minimize"}};
    // The icon table's key and the localisation sheet's key of each type.
    static const char* ControlToIcon(ControlType type);
    static const char* ControlToText(ControlType type);

    // Scene data.
    engine::Ref<Interpolator> _colorInterpolator;  // 1 hovered
    std::vector<ControlType> _controls;
    engine::Ref<engine::RawImage> _image;
    engine::Ref<engine::AspectRatioFitter> _aspectRatioFitter;
    engine::Ref<HoverBox> _hoverBox;

    engine::Event<VideoControl*> PointerClicked;
    engine::Event<VideoControl*, bool> PointerHover;

    // Set by the viewer.
    IconLookup iconLookup;

    ControlType ActiveControlType() const { return activeControlType_; }
    // Also shows the type's icon and tooltip.
    void SetActiveControlType(ControlType type);
    bool YoutubeActive() const { return youtubeActive_; }
    // A button that lists Youtube is shown or hidden with it.
    void SetYoutubeActive(bool value);

    // The tooltip's text, and the icon once the lookup has it (a missing icon keeps the one shown).
    engine::Task<void> UpdateIcon(ControlType type);
    // The type after the active one in the list (the first after the last, or when the active one is not listed).
    void ChangeType();
    void Hover(bool active);
    // Not hovered, the first type of the list, the tooltip hidden, all at once.
    void ResetControl();

    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;

private:
    ControlType activeControlType_ = ControlType::Play;
    bool youtubeActive_ = false;
    // Icon lookups finish in any order: only the latest one shows.
    uint64_t iconRequest_ = 0;
};

}  // namespace Corvane::Launcher
