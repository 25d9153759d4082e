/*
 * Connects the row to its child objects in Awake and passes texts between them and the options
 * menu. The parts are optional: a missing label, value text or font scaler turns the matching
 * setter into a no-op.
 */
#include "game/ui/menus/OptionsButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/registry/TypeBuilder.h"

void OptionsButton::Awake() {
    cachedButton = GetGameObject()->GetComponentInChildren<engine::Button>(true);
    engine::Transform* own = GetGameObject()->GetTransform();
    if (engine::Transform* t = own->Find("Label")) label = t->GetGameObject()->GetComponent<engine::Text>();
    if (engine::Transform* t = own->Find("Value")) {
        value = t->GetGameObject()->GetComponent<engine::Text>();
        valueFontScale = t->GetGameObject()->GetComponent<FontSizeFromRectSize>();
    }
    // One listener that runs whichever handler is set now, so setting a new one replaces the old.
    if (cachedButton)
        cachedButton->onClick.AddListener([this] {
            if (buttonEventHandler) buttonEventHandler();
        });
}

void OptionsButton::SetAllowedValues(const std::vector<std::string>& values) {
    if (valueFontScale) valueFontScale->allowedTexts = values;
}

void OptionsButton::SetValues(const std::vector<std::string>& values) {
    // An empty list keeps the old text. Otherwise only the first entry is used, and it is stored
    // even without a text component, so GetValues still returns it.
    if (values.empty()) return;
    valueText = values.front();
    if (value) value->SetText(valueText);
}

// A row without a label reads as an empty string.
std::string OptionsButton::GetLabel() const { return label ? label->GetText() : std::string{}; }

void OptionsButton::SetLabel(const std::string& text) {
    if (label) label->SetText(text);
}

void OptionsButton::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<OptionsButton, Behaviour>("OptionsButton");
}
