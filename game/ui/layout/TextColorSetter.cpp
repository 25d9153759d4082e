/*
 * Colours a text from a table and remembers the entry in use. SetColor is the one method that
 * writes to the text; SetPrimaryColor goes through it when entry 0 is in use.
 */
#include "game/ui/layout/TextColorSetter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/registry/TypeBuilder.h"

void TextColorSetter::Awake() { cachedText = GetGameObject()->GetComponent<engine::Text>(); }

void TextColorSetter::SetColor(int newIndex) {
    if (colors.empty()) {
        engine::Logger::Warning("Color array not set");
        return;
    }
    if (!cachedText) {
        engine::Logger::Warning("Could not find text");
        return;
    }
    if (newIndex < 0 || newIndex >= static_cast<int>(colors.size())) return;
    cachedText->SetColor(colors[newIndex]);
    // Stored only after all the checks, so a refused index leaves the previous one for
    // ColorChanged to apply again.
    index = newIndex;
}

// Reads the text itself and not the table, so the answer can differ from the entry at the index.
engine::Color TextColorSetter::GetColor() const { return cachedText ? cachedText->Color() : engine::Color::White(); }

engine::Color TextColorSetter::PrimaryColor() const {
    if (colors.empty()) {
        engine::Logger::Warning("Color array not set");
        return engine::Color::White();
    }
    return colors[0];
}

void TextColorSetter::SetPrimaryColor(const engine::Color& color) {
    if (colors.empty()) {
        engine::Logger::Warning("Color array not set");
        return;
    }
    if (colors[0] == color) return;
    colors[0] = color;
    // With another entry in use only the table changes.
    if (index == 0) SetColor(0);
}

void TextColorSetter::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<TextColorSetter, Behaviour>("TextColorSetter")
        .Field("colors", &TextColorSetter::colors)
        .Method("SetColor", &TextColorSetter::SetColor)
        .Method("ColorChanged", &TextColorSetter::ColorChanged);
}
