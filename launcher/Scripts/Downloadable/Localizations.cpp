/*
 * Turns the localisation sheet into one process-wide table and answers key lookups from it. Create
 * parses the text, maps the culture record's columns to cultures, gathers the texts of each key
 * and publishes the result together with the language. The lookups read that shared table, so they
 * find nothing before a successful Create or after Reset. The Localizations object itself carries
 * no data.
 */
#include "launcher/Scripts/Downloadable/Localizations.h"

#include <stdexcept>

#include "launcher/Scripts/Downloadable/LocalizationSheetReader.h"
#include "launcher/Scripts/Misc/Utils.h"

namespace Corvane::Launcher {
namespace {

struct Table {
    engine::Culture englishFallback = engine::Culture::English();
    engine::Culture currentLanguage;
    std::map<std::string, Localizations::Localization, std::less<>> data;
};

// A function-local static is built on first use, so the table exists whenever the first lookup
// comes.
Table& Sheet() {
    static Table table;
    return table;
}

}  // namespace

void Localizations::Localization::AddLocalization(const engine::Culture& culture, const std::string& text) {
    // Storing an empty text would stop GetString from falling back to English, since a found entry
    // ends its search.
    if (text.empty()) return;
    Texts[culture] = text;
}

engine::Task<std::shared_ptr<Localizations>> Localizations::Create(const std::optional<std::string>& csv,
                                                                   const engine::Culture& language) {
    using Result = engine::Task<std::shared_ptr<Localizations>>;
    // Create is a plain function, not a coroutine, so failures are wrapped in a faulted task by
    // hand.
    const auto fail = [](const std::string& why) {
        return Result::FromException(std::make_exception_ptr(std::runtime_error(why)));
    };
    if (!csv) return fail("There is no localisation sheet.");
    std::vector<std::vector<std::string>> records;
    std::string error;
    if (!LocalizationSheetReader::Read(*csv, records, error))
        return fail("The localisation sheet is unreadable: " + error + ".");
    if (records.empty()) return fail("The localisation sheet has no culture record.");

    // Culture columns: one per code after the first field; an unknown code gives a column without a culture.
    const std::vector<std::string>& cultureRecord = records.front();
    std::vector<std::optional<engine::Culture>> columns;
    for (size_t i = 1; i < cultureRecord.size(); ++i) {
        engine::Culture culture;
        std::string why;
        if (engine::Culture::TryGet(cultureRecord[i], culture, why)) columns.emplace_back(culture);
        else {
            Utils::Log(why, TAG);
            // The empty column holds its place, so that the columns after it still line up with
            // their fields.
            columns.emplace_back(std::nullopt);
        }
    }
    std::map<std::string, Localization, std::less<>> data;
    for (size_t r = 1; r < records.size(); ++r) {
        // The reader gives every record at least one field, so record[0] exists. Row numbers in
        // the message count the culture record as row 1 and leave out the header line and skipped
        // lines. Fields beyond the culture record's width are ignored.
        const std::vector<std::string>& record = records[r];
        if (record.size() < cultureRecord.size())
            return fail("Row " + std::to_string(r + 1) + " of the localisation sheet (key '" +
                        Utils::Printable(record[0]) + "') has " + std::to_string(record.size()) +
                        " fields where the culture record has " + std::to_string(cultureRecord.size()) + ".");
        Localization entry(record[0]);
        // Column c reads field c + 1 because field 0 is the key: with the culture record
        // "key,en,fr", columns[1] is French and takes record[2].
        for (size_t c = 0; c < columns.size(); ++c)
            if (columns[c]) entry.AddLocalization(*columns[c], record[c + 1]);
        // A later record with the same key replaces the earlier one whole.
        data.insert_or_assign(entry.Key, std::move(entry));
    }
    // The shared table is touched only here, after every row has passed, so a bad sheet cannot
    // leave it half filled.
    Sheet().currentLanguage = language;
    Sheet().data = std::move(data);
    return Result::FromResult(std::make_shared<Localizations>());
}

std::optional<std::string> Localizations::GetString(std::string_view key) {
    const Table& table = Sheet();
    auto it = table.data.find(key);
    if (it == table.data.end()) return std::nullopt;
    const auto& texts = it->second.Texts;
    if (auto text = texts.find(table.currentLanguage); text != texts.end()) return text->second;
    if (auto text = texts.find(table.englishFallback); text != texts.end()) return text->second;
    return std::nullopt;
}

std::vector<std::optional<std::string>> Localizations::GetStrings(const std::vector<std::string>& keys) {
    std::vector<std::optional<std::string>> texts;
    texts.reserve(keys.size());
    // A missing key still adds an entry, which keeps each text at its key's position for Header
    // and Body.
    for (const std::string& key : keys) texts.push_back(GetString(key));
    return texts;
}

TextContent Localizations::GetTextContent(const std::vector<std::string>& keys) {
    return TextContent(GetStrings(keys));
}

// Clears the table for every holder, not just this object. Texts already copied into a TextContent
// remain.
void Localizations::Dispose() { Reset(); }

void Localizations::Reset() {
    Sheet().data.clear();
    Sheet().currentLanguage = engine::Culture();
}

}  // namespace Corvane::Launcher
