#include "core/assets/AssetLookup.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <vector>

#include "core/assets/BundleReference.h"
#include "engine/core/Logger.h"
#include "engine/core/ProcessState.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"

namespace CorvaneCore::Assets {
namespace {

constexpr size_t MAX_RESERVE = 100000;
std::optional<std::unordered_map<std::string, AssetLookup::Reference>> g_lookup;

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
    if (ec != std::errc() || end != first.data() + first.size() || count < 0)
        engine::Logger::Error(std::string("[AssetLookup] The first line of \"") + RESOURCE_PATH +
                              "\" is not an asset count; it is ignored.");
    else
        table.reserve(std::min(static_cast<size_t>(count), MAX_RESERVE));
    for (size_t i = 1; i + 2 < lines.size(); i += 3) table[lines[i]] = Reference{lines[i], lines[i + 1], lines[i + 2]};
    return table;
}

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

}  // namespace CorvaneCore::Assets
