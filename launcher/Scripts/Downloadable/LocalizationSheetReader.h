#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Launcher {

// Reads the launcher's localisation sheet, a CSV text:
// - lines end at "\r\n", "\n" or "\r"; an empty line or one whose first character is "#" is skipped (never a
//   line that continues a quoted field);
// - the first line kept is the header: no record, it only fixes the separator (its first tab or ";", else ",");
// - fields split at the separator outside double quotes; a field that opens with a double quote runs to the
//   closing one, across line breaks (each kept as "\r\n"), with "" standing for one quote; the enclosing quotes go,
//   and spaces around fields stay.
// The game's string table has a reader of its own: its header sets the column count and it knows no comments.
class LocalizationSheetReader {
public:
    // The records after the header line; false with `error` for a text with no header line or a quoted field
    // that never closes.
    static bool Read(std::string_view text, std::vector<std::vector<std::string>>& records, std::string& error);
    static char SeparatorOf(std::string_view headerLine);
};

}  // namespace Corvane::Launcher
