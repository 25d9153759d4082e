/*
 * Keeps a row's selected index, its value texts and its screen elements in step. Setters and steps
 * change the stored state first and then update the elements, for the value through Refresh. Input
 * arrives as MoveForwardEvent, MoveBackEvent or a move event wired up in Awake, and ends in Step.
 */
#include "game/ui/menus/OptionsSetting.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/registry/TypeBuilder.h"
#include "game/ui/input/MoveHandler.h"
#include "game/ui/menus/MainMenuGUI.h"

void OptionsSetting::Awake() {
    mainMenu = engine::FindObjectOfType<MainMenuGUI>();
    // The pad's and keyboard's left and right on the selected value step it.
    if (MoveHandler* moves = GetGameObject()->GetComponentInChildren<MoveHandler>(true))
        moves->onMove.AddListener([this](const engine::AxisEventData& e) { MoveEvent(e); });
}

// Copes with state that is not complete yet: without values count is 0, both arrows go off and the
// text stays as it was. With three values, index 0 enables just the right arrow, 1 both, and 2
// just the left.
void OptionsSetting::Refresh() {
    const int count = valueText ? static_cast<int>(valueText->size()) : 0;
    if (valueText && valueTextElement && selected >= 0 && selected < count)
        valueTextElement->SetText((*valueText)[selected]);
    if (leftButton) leftButton->SetEnabled(valueText.has_value() && selected > 0);
    if (rightButton) rightButton->SetEnabled(selected + 1 < count);
}

// The index is stored unclamped, so a caller may set it before the values; SetValues then shows
// the matching text.
void OptionsSetting::SetSelection(int value) {
    selected = value;
    Refresh();
}

void OptionsSetting::SetValues(const std::vector<std::string>& values) {
    valueText = values;
    Refresh();
}

void OptionsSetting::SetLabel(const std::string& label) {
    labelText = label;
    if (labelTextElement) labelTextElement->SetText(label);
}

void OptionsSetting::SetSubLabel(const std::string& subLabel) {
    subLabelText = subLabel;
    if (subLabelTextElement) subLabelTextElement->SetText(subLabel);
}

void OptionsSetting::Step(int delta) {
    const int count = valueText ? static_cast<int>(valueText->size()) : 0;
    // The inner max keeps the upper bound at 0 when there are no values, because std::clamp needs
    // its bounds in order. With three values, a step of 1 from 2 gives 3, clamped back to 2.
    SetSelection(std::clamp(selected + delta, 0, std::max(count - 1, 0)));
    if (mainMenu) mainMenu->ButtonSound();
}

void OptionsSetting::MoveForwardEvent() { Step(1); }

void OptionsSetting::MoveBackEvent() { Step(-1); }

// Moves in other directions, such as up and down, leave the value alone.
void OptionsSetting::MoveEvent(const engine::AxisEventData& eventData) {
    if (eventData.moveDir == engine::MoveDirection::Right) MoveForwardEvent();
    else if (eventData.moveDir == engine::MoveDirection::Left) MoveBackEvent();
}

void OptionsSetting::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<OptionsSetting, Behaviour>("OptionsSetting")
        .Field("leftButton", &OptionsSetting::leftButton)
        .Field("rightButton", &OptionsSetting::rightButton)
        .Field("labelTextElement", &OptionsSetting::labelTextElement)
        .Field("subLabelTextElement", &OptionsSetting::subLabelTextElement)
        .Field("valueTextElement", &OptionsSetting::valueTextElement)
        .Field("valueButtonElement", &OptionsSetting::valueButtonElement)
        .Method("MoveForwardEvent", &OptionsSetting::MoveForwardEvent)
        .Method("MoveBackEvent", &OptionsSetting::MoveBackEvent);
}
