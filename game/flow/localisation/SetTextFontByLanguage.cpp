/*
 * Compares a text's font with the one due for the current language, at Start and on every Update,
 * and sets it when they differ. It polls, so there is no event subscription to undo.
 */
#include "game/flow/localisation/SetTextFontByLanguage.h"

#include "engine/registry/TypeBuilder.h"
#include "game/flow/localisation/LocalizationManager.h"

const std::string& SetTextFontByLanguage::CurrentFont() const {
    return LocalizationManager::Language() == language ? font : defaultFont;
}

void SetTextFontByLanguage::Start() {
    // Has to be read before CheckFont can replace the font, because this is the one the other
    // languages return to.
    defaultFont = text ? text->GetFont() : std::string();
    CheckFont();
}

void SetTextFontByLanguage::Update() { CheckFont(); }

void SetTextFontByLanguage::CheckFont() {
    engine::Text* target = text.Get();
    if (target && target->GetFont() != CurrentFont()) target->SetFont(CurrentFont());
}

void SetTextFontByLanguage::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<SetTextFontByLanguage, Behaviour>("SetTextFontByLanguage")
        .Field("text", &SetTextFontByLanguage::text)
        .Field("language", &SetTextFontByLanguage::language)
        .Field("font", &SetTextFontByLanguage::font);
}
