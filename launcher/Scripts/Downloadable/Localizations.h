#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Task.h"
#include "engine/platform/Culture.h"
#include "launcher/Scripts/Downloadable/TextContent.h"

namespace Corvane::Launcher {

// The launcher's text table, read once per launcher run from the localisation sheet the root document names. Its
// state is shared by the whole launcher: lookups answer in the language the game's bridge chose, else in English,
// else none. Unrelated to the game's own string table.
class Localizations {
public:
    static constexpr const char* TAG = "Localizations";

    // One key's texts, by culture; empty texts are not kept.
    class Localization {
    public:
        explicit Localization(std::string key) : Key(std::move(key)) {}
        // A later text for the same culture replaces the earlier one.
        void AddLocalization(const engine::Culture& culture, const std::string& text);

        std::string Key;
        std::map<engine::Culture, std::string> Texts;
    };

    // Fills the table from the sheet's text and sets the language. Fails (a faulted task, the table left as it
    // was) when there is no text, no record after the header line, or a key record shorter than the culture
    // record. A column whose code names no known culture is logged and left out.
    static engine::Task<std::shared_ptr<Localizations>> Create(const std::optional<std::string>& csv,
                                                               const engine::Culture& language);

    static std::optional<std::string> GetString(std::string_view key);
    static std::vector<std::optional<std::string>> GetStrings(const std::vector<std::string>& keys);
    static TextContent GetTextContent(const std::vector<std::string>& keys);

    // Empties the table and forgets the language.
    void Dispose();
    static void Reset();
};

}  // namespace Corvane::Launcher
