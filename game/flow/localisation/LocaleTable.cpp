/*
 * Turns CSV text into one list of texts per string id and looks texts up by language index. Load
 * fetches the resource and hands its text to Parse, which runs FromCsv and ends in an empty table
 * if reading throws. Find then answers from the map alone and never consults the language names.
 */
#include "game/flow/localisation/LocaleTable.h"

#include <exception>

#include "engine/core/Logger.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "game/flow/localisation/CSV.h"

LocaleTable LocaleTable::FromCsv(const CSV& csv) {
    LocaleTable table;
    const CSV::Row& header = csv.Header();
    for (int i = 1; i < header.Count(); ++i) table.languages.push_back(header[i]);
    for (const CSV::Row& row : csv) {
        // Cell 0 is the id, so the texts start at cell 1: language index 0 is the second CSV
        // column, in step with `languages`.
        std::vector<std::string> texts(row.begin() + 1, row.end());
        if (!table.strings.emplace(row[0], std::move(texts)).second)
            engine::Logger::Warning("The string table holds id \"" + row[0] + "\" twice; the first row is used.");
    }
    return table;
}

LocaleTable LocaleTable::Parse(std::string_view text) {
    try {
        return FromCsv(CSV::Read(text));
    } catch (const std::exception& e) {
        engine::Logger::Error(std::string("The string table could not be read (") + e.what() +
                              "); every text reads as unavailable.");
        return LocaleTable();
    }
}

LocaleTable LocaleTable::Load() {
    const engine::TextAsset* asset = engine::Resources::Load<engine::TextAsset>(RESOURCE_PATH);
    if (!asset) {
        engine::Logger::Error("The string table \"Locale\" is missing; every text reads as unavailable.");
        return LocaleTable();
    }
    return Parse(asset->Text());
}

const std::string* LocaleTable::Find(const std::string& id, int language) const {
    if (language < 0) return nullptr;
    auto it = strings.find(id);
    // The limit is the row's own length, not the header's. A row "id,a,b" answers indexes 0 and 1
    // and gives null for 2.
    if (it == strings.end() || static_cast<size_t>(language) >= it->second.size()) return nullptr;
    return &it->second[static_cast<size_t>(language)];
}
