// Feeds arbitrary bytes to the preference file reader, and writes back and reads again whatever it accepts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/platform/PreferenceFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using engine::PreferenceFile;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    PreferenceFile::Entries entries;
    std::string error;
    if (!PreferenceFile::Parse(text, entries, error)) {
        if (error.empty() || !entries.empty()) __builtin_trap();  // a refusal says why and hands back nothing
        return 0;
    }
    // Written back, the entries read as the same entries, and that text is a fixed point.
    const std::string written = PreferenceFile::Serialise(entries);
    PreferenceFile::Entries again;
    if (!PreferenceFile::Parse(written, again, error) || again != entries) __builtin_trap();
    if (PreferenceFile::Serialise(again) != written) __builtin_trap();
    return 0;
}
