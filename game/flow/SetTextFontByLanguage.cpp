/*
 * Gives a text a special font in one language and its original font in the others, checking each
 * frame.
 */
#include "game/flow/SetTextFontByLanguage.h"

#include "game/flow/LocalizationManager.h"

const std::string& SetTextFontByLanguage::CurrentFont() const {
    return LocalizationManager::Language() == language ? font : defaultFont;
}

void SetTextFontByLanguage::Start() {
    // Must be read before CheckFont, which may replace the font.
    defaultFont = text ? text->GetFont() : std::string();
    CheckFont();
}

void SetTextFontByLanguage::Update() { CheckFont(); }

void SetTextFontByLanguage::CheckFont() {
    engine::Text* target = text.Get();
    // Sets the font just when it differs.
    if (target && target->GetFont() != CurrentFont()) target->SetFont(CurrentFont());
}
