// Feeds arbitrary text to the game's table reader: it either reads a table whose rows all have the header's
// length or refuses with one of its own errors; a table it read, written back with every cell quoted, reads as the
// same table.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Logger.h"
#include "game/flow/localisation/CSV.h"

namespace {

std::string Quoted(const std::string& cell) {
    std::string out = "\"";
    for (char c : cell) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + '"';
}

std::string Written(const CSV::Row& row) {
    std::string out;
    for (int i = 0; i < row.Count(); ++i) {
        if (i > 0) out += ',';
        out += Quoted(row[i]);
    }
    return out + '\n';
}

bool Same(const CSV& a, const CSV& b) {
    if (a.Header().Cells() != b.Header().Cells() || a.RowCount() != b.RowCount()) return false;
    auto it = b.begin();
    for (const CSV::Row& row : a)
        if (row.Cells() != (it++)->Cells()) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Logger::SetEchoToStderr(false), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const CSV csv = CSV::Read(text);
        if (csv.Header().Count() < 1) __builtin_trap();
        for (const CSV::Row& row : csv)
            if (row.Count() != csv.Header().Count()) __builtin_trap();
        std::string again = Written(csv.Header());
        for (const CSV::Row& row : csv) again += Written(row);
        if (!Same(csv, CSV::Read(again))) __builtin_trap();
    } catch (const std::runtime_error& e) {
        // Only an empty text has no header.
        if (!text.empty() || std::string_view(e.what()) != "Row is invalid") __builtin_trap();
    }
    // Delimiters taken from the input: any pair reads or is refused, nothing else.
    if (size >= 2) {
        try {
            CSV::Read(text.substr(2), static_cast<char>(data[0]), static_cast<char>(data[1]));
        } catch (const std::invalid_argument&) {
            if (data[0] != data[1]) __builtin_trap();
        } catch (const std::runtime_error&) {
            if (size != 2) __builtin_trap();
        }
    }
    return 0;
}
