/*
 * Declares an options row that holds its choice as an index into a list of texts. Label,
 * sub-label, values and index are kept as plain data beside the screen elements, so the getters
 * answer from that data and not from what is on screen.
 */
#pragma once

#include <optional>

#include "engine/core/Object.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/events/EventData.h"
#include "engine/ui/text/Text.h"
#include "game/ui/menus/Option.h"

namespace engine {
class TypeRegistry;
}

class MainMenuGUI;

// An options row that steps through its values with a left and a right arrow; an arrow is shown only while a
// step in its direction is possible.
class OptionsSetting : public Option {
public:
    engine::Ref<engine::Image> leftButton;
    engine::Ref<engine::Image> rightButton;
    engine::Ref<engine::Text> labelTextElement;
    engine::Ref<engine::Text> subLabelTextElement;
    engine::Ref<engine::Text> valueTextElement;
    engine::Ref<engine::Button> valueButtonElement;

    void Awake() override;

    // Gives the value's button as the row's selectable element, not one of the arrow images.
    engine::Selectable* GetSelectable() const override { return valueButtonElement.Get(); }
    int GetSelection() const override { return selected; }
    void SetSelection(int value) override;
    // Does nothing here: a restriction passed in has no effect on stepping.
    void SetAllowedValues(const std::vector<std::string>&) override {}
    // Returns a copy, and an empty list both before SetValues and after an empty one was set.
    std::vector<std::string> GetValues() const override { return valueText.value_or(std::vector<std::string>{}); }
    void SetValues(const std::vector<std::string>& values) override;
    std::string GetLabel() const override { return labelText; }
    void SetLabel(const std::string& label) override;
    std::string GetSubLabel() const override { return subLabelText; }
    void SetSubLabel(const std::string& subLabel) override;

    void MoveForwardEvent();
    void MoveBackEvent();
    void MoveEvent(const engine::AxisEventData& eventData);

private:
    // Must run after each change to selected or valueText, since the text and arrows are derived
    // from both.
    void Refresh();
    void Step(int delta);

    // May lie outside valueText after SetSelection; Step brings it back into range.
    int selected = 0;
    std::string labelText;
    std::string subLabelText;
    std::optional<std::vector<std::string>> valueText;
    engine::Ref<MainMenuGUI> mainMenu;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
