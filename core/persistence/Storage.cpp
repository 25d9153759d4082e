/*
 * Implements typed reads and key listing on top of the raw text operations that subclasses supply.
 * A write checks the key, stores the text and then adds the key to a registry text, itself stored
 * under a reserved key. Listing splits that text again, which is why the shape of keys is
 * restricted.
 */
#include "core/persistence/Storage.h"

#include <algorithm>

#include "core/persistence/InvariantText.h"
#include "engine/core/Logger.h"
#include "engine/registry/TypeBuilder.h"

namespace CorvaneCore::Persistence {
namespace {

// Empty pieces are skipped because the registry starts with a delimiter: "___a___b" splits into
// "", "a" and "b", and yields a and b.
std::vector<std::string> SplitRegistry(std::string_view text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t next = text.find(Storage::KEY_STORE_DELIMITER, start);
        std::string_view piece =
            text.substr(start, next == std::string_view::npos ? std::string_view::npos : next - start);
        if (!piece.empty()) out.emplace_back(piece);
        if (next == std::string_view::npos) break;
        start = next + Storage::KEY_STORE_DELIMITER.size();
    }
    return out;
}

}  // namespace

// Underscores at the ends would blur the delimiter: "a_" followed by "b" is stored as "___a____b"
// and would split into "a" and "_b". The registry's own key is let through although it breaks this
// rule.
bool Storage::IsRegistrableKey(std::string_view key) {
    if (key == KEY_STORE_KEY) return true;
    if (key.empty() || key.find(KEY_STORE_DELIMITER) != std::string_view::npos) return false;
    return key.front() != '_' && key.back() != '_';
}

bool Storage::SetString(const std::string& key, const std::string& value) {
    if (UsesKeyRegistry() && !IsRegistrableKey(key)) {
        engine::Logger::Error("Storage key '" + key +
                              "' is refused: keys may not be empty, contain \"___\" or begin or end with '_'.");
        return false;
    }
    if (!SetStringInternal(key, value)) return false;
    // The key is registered only after the value was stored, so a failed write does not list a
    // key.
    return SetKeyStoreKey(key);
}

// The default replaces only a failed lookup; a stored empty text is returned as it is.
std::string Storage::GetString(const std::string& key, const std::string& defaultValue) const {
    std::string value;
    return TryGetStringInternal(key, value) ? value : defaultValue;
}

bool Storage::TryGetInt(const std::string& key, int32_t& value) const {
    value = 0;
    std::string text;
    return TryGetStringInternal(key, text) && InvariantText::TryParseInt32(text, value);
}

bool Storage::TryGetFloat(const std::string& key, float& value) const {
    value = 0;
    std::string text;
    return TryGetStringInternal(key, text) && InvariantText::TryParseFloat(text, value);
}

bool Storage::TryGetBool(const std::string& key, bool& value) const {
    value = false;
    int32_t number = 0;
    if (!TryGetInt(key, number)) return false;
    value = number != 0;
    return true;
}

std::vector<std::string> Storage::GetKeys() const {
    std::string registry;
    if (!TryGetStringInternal(std::string(KEY_STORE_KEY), registry)) return {};
    return SplitRegistry(registry);
}

bool Storage::SetKeyStoreKey(const std::string& key) {
    if (key == KEY_STORE_KEY) return true;
    std::string registry;
    if (!TryGetStringInternal(std::string(KEY_STORE_KEY), registry)) registry.clear();
    std::vector<std::string> keys = SplitRegistry(registry);
    // The registry grows by appending, from "" to "___a" to "___a___b", and a known key is not
    // added twice. SetStringInternal is used directly so that this write does not pass through key
    // registration again.
    if (std::find(keys.begin(), keys.end(), key) == keys.end())
        SetStringInternal(std::string(KEY_STORE_KEY), registry + std::string(KEY_STORE_DELIMITER) + key);
    return true;
}

void Storage::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<Storage>("Storage").Qualified("CorvaneCore.Persistence.Storage", "CorvaneCore");
}

}  // namespace CorvaneCore::Persistence
