// Feeds arbitrary text to the launcher's localisation sheet reader: it reads records or refuses with a reason; the
// records it read, written back with every field quoted, read as the same records; and the table made from the
// text answers every key it holds or was refused whole.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Logger.h"
#include "engine/platform/Culture.h"
#include "launcher/Scripts/Downloadable/LocalizationSheetReader.h"
#include "launcher/Scripts/Downloadable/Localizations.h"

namespace {

using Corvane::Launcher::Localizations;
using Corvane::Launcher::LocalizationSheetReader;

std::string Written(const std::vector<std::vector<std::string>>& records, char separator) {
    std::string out = std::string("key") + separator + "en\n";
    for (const auto& record : records) {
        for (size_t i = 0; i < record.size(); ++i) {
            if (i > 0) out += separator;
            out += '"';
            for (char c : record[i]) {
                if (c == '"') out += '"';
                out += c;
            }
            out += '"';
        }
        out += '\n';
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Logger::SetEchoToStderr(false), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::vector<std::string>> records;
    std::string error;
    if (!LocalizationSheetReader::Read(text, records, error)) {
        if (error.empty() || !records.empty()) __builtin_trap();
    } else {
        for (const auto& record : records)
            if (record.empty()) __builtin_trap();  // every record has at least its first field
        for (char separator : {',', ';', '\t'}) {
            std::vector<std::vector<std::string>> again;
            if (!LocalizationSheetReader::Read(Written(records, separator), again, error) || again != records)
                __builtin_trap();
        }
    }
    Localizations::Reset();
    auto table = Localizations::Create(std::string(text), engine::Culture::English());
    if (!table.IsCompleted()) __builtin_trap();
    if (table.IsCompletedSuccessfully())
        for (size_t r = 1; r < records.size(); ++r) (void)Localizations::GetString(records[r][0]);
    return 0;
}
