/*
 * Finds an asset's path by its GUID in a table parsed from a text resource. InternalLookup loads
 * the text on first use, Parse builds the table, and the result is kept until Reset. Problems
 * walks the same lines by the same rules but returns complaints instead of a table.
 * BundleReference keeps only a GUID and asks this table for its path on each call.
 */
#include "core/assets/AssetLookup.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <vector>

#include "core/assets/BundleReference.h"
#include "engine/core/Logger.h"
#include "engine/core/ProcessState.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"

namespace CorvaneCore::Assets {
namespace {

// Caps what a huge count in the text can make Parse allocate up front; the table still grows past
// it if needed.
constexpr size_t MAX_RESERVE = 100000;
// No value means not read yet, which differs from a table that was read and is empty.
std::optional<std::unordered_map<std::string, AssetLookup::Reference>> g_lookup;

// Blank lines are kept, since entries are found by position: "a\r\n\nb" gives "a", "" and "b". A
// line end at the very end adds no extra line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string current;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(std::move(current));
            current.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            current += c;
        }
    }
    if (!current.empty()) lines.push_back(std::move(current));
    return lines;
}

}  // namespace

std::unordered_map<std::string, AssetLookup::Reference> AssetLookup::Parse(const std::string& text) {
    std::unordered_map<std::string, Reference> table;
    std::vector<std::string> lines = Lines(text);
    if (lines.empty()) return table;
    long long count = 0;
    const std::string& first = lines.front();
    auto [end, ec] = std::from_chars(first.data(), first.data() + first.size(), count);
    // The number must fill the whole line: "12x", " 12" and "-1" are all refused. Entries are read
    // either way.
    if (ec != std::errc() || end != first.data() + first.size() || count < 0)
        engine::Logger::Error(std::string("[AssetLookup] The first line of \"") + RESOURCE_PATH +
                              "\" is not an asset count; it is ignored.");
    else table.reserve(std::min(static_cast<size_t>(count), MAX_RESERVE));
    // Only whole entries are taken. With 8 lines, entries start at index 1 and 4, and the leftover
    // line at index 7 is ignored. A repeated GUID replaces the earlier entry.
    for (size_t i = 1; i + 2 < lines.size(); i += 3) table[lines[i]] = Reference{lines[i], lines[i + 1], lines[i + 2]};
    return table;
}

std::vector<std::string> AssetLookup::Problems(const std::string& text) {
    std::vector<std::string> problems;
    std::vector<std::string> lines = Lines(text);
    // Takes an index from zero and prints a line number from one.
    auto problem = [&](size_t index, const std::string& message) {
        problems.push_back("line " + std::to_string(index + 1) + ": " + message);
    };
    if (lines.empty()) {
        problem(0, "the lookup is empty; its first line is the asset count");
        return problems;
    }
    long long count = 0;
    const std::string& first = lines.front();
    auto [end, ec] = std::from_chars(first.data(), first.data() + first.size(), count);
    const bool counted = ec == std::errc() && end == first.data() + first.size() && count >= 0;
    if (!counted) problem(0, "\"" + first + "\" is not an asset count");
    // Whole entries only: 8 lines hold 7 / 3 = 2, with one line over, so a count of 3 is reported
    // besides the cut entry.
    const size_t entries = (lines.size() - 1) / 3;
    if ((lines.size() - 1) % 3 != 0)
        problem(lines.size() - 1, "the last entry is cut short (an entry is three lines: GUID, path, bundle)");
    if (counted && static_cast<unsigned long long>(count) != entries)
        problem(0, "the count says " + first + " assets, the lookup holds " + std::to_string(entries));
    std::unordered_map<std::string, size_t> seen;
    for (size_t i = 1; i + 2 < lines.size(); i += 3) {
        if (lines[i].empty()) problem(i, "an entry has an empty GUID");
        if (lines[i + 1].empty()) problem(i + 1, "an entry has an empty path");
        // emplace keeps the first position, so a third copy still points to the first. Repeated
        // empty GUIDs are reported as empty only.
        if (auto [at, fresh] = seen.emplace(lines[i], i); !fresh && !lines[i].empty())
            problem(i,
                    "the GUID " + lines[i] + " is listed twice (first on line " + std::to_string(at->second + 1) + ")");
    }
    return problems;
}

// The reference points into the cached table once that is loaded, so it must not be kept across
// Reset.
const std::unordered_map<std::string, AssetLookup::Reference>& AssetLookup::InternalLookup() {
    static const std::unordered_map<std::string, Reference> empty;
    // Read from the resources of the run: a new runtime reads it again.
    [[maybe_unused]] static const bool reset = engine::ProcessState::Register(&AssetLookup::Reset);
    if (g_lookup) return *g_lookup;
    auto* text = engine::Resources::Load<engine::TextAsset>(RESOURCE_PATH);
    if (!text) return empty;  // tried again at the next use
    g_lookup = Parse(text->Text());
    return *g_lookup;
}

std::string AssetLookup::GetAssetPath(const std::string& guid) {
    const auto& table = InternalLookup();
    auto it = table.find(guid);
    return it == table.end() ? std::string() : it->second.Path;
}

void AssetLookup::Reset() { g_lookup.reset(); }

std::string BundleReference::Path() const { return AssetLookup::GetAssetPath(assetGUID); }

void BundleReference::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<BundleReference>("BundleReference").Field("assetGUID", &BundleReference::assetGUID);
}

}  // namespace CorvaneCore::Assets
