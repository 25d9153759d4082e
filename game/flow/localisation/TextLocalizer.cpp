/*
 * Shows the text of a string id on the object's text component, upper-cased on request, and then
 * lets an optional size fitter run. Awake and Start look up the components, and Start subscribes
 * and fills in the first text; each language change runs UpdateText again. ToUpper works on whole
 * characters when the UTF-8 locale exists and the input is valid, and otherwise on ASCII letters
 * only.
 */
#include "game/flow/localisation/TextLocalizer.h"

#include <codecvt>
#include <locale>

#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/registry/TypeBuilder.h"
#include "game/flow/localisation/LocalizationManager.h"
#include "game/ui/layout/FontSizeFromRectSize.h"

namespace {

// The Unicode case mapping of the C library's UTF-8 locale; plain ASCII when the system has none.
const std::ctype<wchar_t>* UnicodeCase() {
    // Looked up once; the result, null included, is kept for later calls.
    static const std::ctype<wchar_t>* facet = []() -> const std::ctype<wchar_t>* {
        try {
            // Static because the facet stays valid only while a locale object refers to it.
            static const std::locale utf8("C.UTF-8");
            return &std::use_facet<std::ctype<wchar_t>>(utf8);
        } catch (const std::exception&) {
            // The locale constructor throws when the system does not know the name.
            return nullptr;
        }
    }();
    return facet;
}

}  // namespace

std::string TextLocalizer::ToUpper(const std::string& text) {
    const std::ctype<wchar_t>* facet = UnicodeCase();
    if (facet) {
        try {
            std::wstring_convert<std::codecvt_utf8<wchar_t>> convert;
            std::wstring wide = convert.from_bytes(text);
            // Maps one character to one, so a letter whose capital form takes two, such as ß to
            // SS, is not expanded.
            facet->toupper(wide.data(), wide.data() + wide.size());
            return convert.to_bytes(wide);
        } catch (const std::range_error&) {
            // Not valid UTF-8: only ASCII letters change below.
        }
    }
    std::string out = text;
    // Bytes of multi-byte UTF-8 characters lie outside 'a' to 'z' and pass unchanged, so "café"
    // becomes "CAFé".
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

void TextLocalizer::Awake() { fontSizeFromRectSize = GetGameObject()->GetComponent<FontSizeFromRectSize>(); }

void TextLocalizer::Start() {
    cachedText = GetGameObject()->GetComponent<engine::Text>();
    LocalizationManager::OnLanguageChanged.Subscribe(
        engine::Delegate<int>::Callable([this](int) { UpdateText(); }, this, this));
    UpdateText();
}

void TextLocalizer::OnDestroy() {
    LocalizationManager::OnLanguageChanged.Unsubscribe(engine::Delegate<int>::AnyWithKey(this));
}

void TextLocalizer::UpdateText() {
    engine::Text* text = cachedText.Get();
    if (!text) {
        engine::Logger::Warning("Missing Text Component");
        return;
    }
    std::string value = LocalizationManager::GetStringResource(localizationID);
    if (toUpper) value = ToUpper(value);
    text->SetText(value);
    // Runs after SetText so that the fitter works with the new text.
    if (FontSizeFromRectSize* fitter = fontSizeFromRectSize.Get()) fitter->PerformUpdate();
}

void TextLocalizer::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<TextLocalizer, Behaviour>("TextLocalizer")
        .Field("localizationID", &TextLocalizer::localizationID)
        .Field("toUpper", &TextLocalizer::toUpper);
}
