#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CSV;

// The string table: a header naming one column per interface language, then one row per string id with a text
// per language. Built from the text resource "Locale".
class LocaleTable {
public:
    static constexpr const char* RESOURCE_PATH = "Locale";

    // The header's language names (cells 1..N).
    std::vector<std::string> languages;
    // Id to its N texts.
    std::unordered_map<std::string, std::vector<std::string>> strings;

    // Rows in order; a repeated id keeps its first texts with a warning, so the table stays usable.
    static LocaleTable FromCsv(const CSV& csv);
    // Reads the text; a table that cannot be read is logged as an error and gives an empty table (every id then
    // reads as unavailable) instead of stopping the game.
    static LocaleTable Parse(std::string_view text);
    // The resource "Locale"; empty, with an error line, when it is missing.
    static LocaleTable Load();

    int LanguageCount() const { return static_cast<int>(languages.size()); }
    // The text, or null for an unknown id or a language outside the columns.
    const std::string* Find(const std::string& id, int language) const;
};
