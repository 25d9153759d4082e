// Feeds arbitrary text to the asset lookup's reader and to the check that names what it lets pass: a text the
// check finds nothing wrong with reads as exactly the entries it holds.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/assets/AssetLookup.h"
#include "engine/core/Logger.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Logger::SetEchoToStderr(false), true);
    (void)quiet;
    using CorvaneCore::Assets::AssetLookup;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto table = AssetLookup::Parse(text);
    const auto problems = AssetLookup::Problems(text);
    for (const std::string& problem : problems)
        if (problem.rfind("line ", 0) != 0) __builtin_trap();
    if (!problems.empty()) return 0;
    // No problem: the first line counts the entries, and each one is there under its GUID.
    const std::string first = text.substr(0, text.find_first_of("\r\n"));
    long long count = -1;
    std::from_chars(first.data(), first.data() + first.size(), count);
    if (count < 0 || table.size() != static_cast<size_t>(count)) __builtin_trap();
    for (const auto& [guid, reference] : table)
        if (guid.empty() || reference.GUID != guid || reference.Path.empty()) __builtin_trap();
    return 0;
}
