/*
 * Fits a plain button into the Option interface, so the options menu can treat it like a row of
 * values. A click runs the stored handler, while the selection and the value text are merely kept
 * for the getters.
 */
#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Text.h"
#include "game/ui/layout/FontSizeFromRectSize.h"
#include "game/ui/menus/Option.h"

namespace engine {
class TypeRegistry;
}

// An options row that is one button (it opens another screen); it shows a label and a single value text.
class OptionsButton : public Option {
public:
    void Awake() override;

    // Null until Awake has found a button among the children.
    engine::Selectable* GetSelectable() const override { return cachedButton.Get(); }
    int GetSelection() const override { return selection; }
    // Stores the number without changing the shown text.
    void SetSelection(int value) override { selection = value; }
    void SetAllowedValues(const std::vector<std::string>& values) override;
    // Holds exactly one entry, an empty string until SetValues has been given a value.
    std::vector<std::string> GetValues() const override { return {valueText}; }
    void SetValues(const std::vector<std::string>& values) override;
    std::string GetLabel() const override;
    void SetLabel(const std::string& label) override;
    std::string GetSubLabel() const override { return {}; }
    void SetSubLabel(const std::string&) override {}

    const std::function<void()>& GetEvent() const { return buttonEventHandler; }
    // Replaces the button's click callback.
    void SetEvent(std::function<void()> handler) { buttonEventHandler = std::move(handler); }

private:
    engine::Ref<engine::Button> cachedButton;
    engine::Ref<engine::Text> label;
    engine::Ref<engine::Text> value;
    engine::Ref<FontSizeFromRectSize> valueFontScale;
    int selection = 0;
    std::string valueText;
    // May be empty; the click listener tests it before calling.
    std::function<void()> buttonEventHandler;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
