// Fuzzes the save-format reader (untrusted input) and checks the writer round trip on whatever it accepts.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serialization/Base64.h"
#include "engine/serialization/NrbfReader.h"
#include "engine/serialization/NrbfWriter.h"

namespace {

bool IsLimit(const std::string& error) {
    return error.find("more than") != std::string::npos || error.find("nested deeper") != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace engine;
    NrbfGraph graph;
    std::string error;
    if (NrbfReader::Read({data, size}, graph, error)) {
        // Whatever the reader accepts, the writer writes (unless the graph is a value-object cycle or too big),
        // and its output reads back and writes to the same bytes. Inline value objects may be copied by the
        // writer, so the re-read may hit a budget the first read did not.
        std::vector<uint8_t> once, twice;
        if (NrbfWriter::Write(graph, once, error, 4 << 20)) {
            NrbfGraph again;
            if (!NrbfReader::Read(once, again, error)) {
                if (!IsLimit(error)) __builtin_trap();
            } else {
                if (!NrbfWriter::Write(again, twice, error, 4 << 20)) __builtin_trap();
                if (once != twice) __builtin_trap();
            }
        }
    } else if (error.empty() || !graph.objects.empty()) {
        __builtin_trap();
    }

    // Strict Base64 has one text per byte string.
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<uint8_t> decoded;
    if (Base64::TryDecode(text, decoded) && Base64::Encode(decoded) != text) __builtin_trap();
    return 0;
}
