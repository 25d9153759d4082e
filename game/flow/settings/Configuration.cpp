/*
 * Builds typed settings on the text calls that a derived store supplies. Bools pass through the
 * int forms and, in the base versions, ints pass through SetString and TryGetString, so a store
 * that overrides just the int pair also changes how bools are kept. The Get forms wrap the TryGet
 * forms and swap any failure for the caller's default. Log lines start with the derived store's
 * name.
 */
#include "game/flow/settings/Configuration.h"

#include <charconv>

#include "engine/core/Logger.h"
#include "engine/registry/TypeRegistry.h"

bool Configuration::SetInt(const std::string& key, int32_t value) {
    if (SetString(key, std::to_string(value))) return true;
    if (!assigningBool) LogAssignError(key, value);
    return false;
}

bool Configuration::SetBool(const std::string& key, bool value) {
    // One failure, one line: the one naming the bool the caller gave, not also the int it became.
    assigningBool = true;
    // Virtual, so the bool is stored as 1 or 0 in whatever form the derived store gives its ints.
    const bool stored = SetInt(key, value ? 1 : 0);
    assigningBool = false;
    if (!stored) LogAssignError(key, value);
    return stored;
}

bool Configuration::TryGetInt(const std::string& key, int32_t& value) {
    value = 0;
    std::string text;
    if (!TryGetString(key, text)) return false;
    int32_t parsed = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+') ++begin;  // decimal text may carry a sign either way
    // Accepts the text only if the whole of it is a number in range: "+5" gives 5, while "",
    // "12x", " 7" and "3000000000" fail. The plus is skipped beforehand because from_chars does
    // not take one. On failure the value stays 0.
    auto [next, error] = std::from_chars(begin, end, parsed);
    if (error != std::errc() || next != end || begin == end) return false;
    value = parsed;
    return true;
}

bool Configuration::TryGetBool(const std::string& key, bool& value) {
    int32_t number = 0;
    if (!TryGetInt(key, number)) {
        value = false;
        return false;
    }
    // A stored "2" reads as true, but the word "true" is not an int and so counts as a failed
    // read.
    value = number != 0;
    return true;
}

std::string Configuration::GetString(const std::string& key, const std::string& defaultValue) {
    std::string value;
    return TryGetString(key, value) ? value : defaultValue;
}

int32_t Configuration::GetInt(const std::string& key, int32_t defaultValue) {
    int32_t value = 0;
    return TryGetInt(key, value) ? value : defaultValue;
}

bool Configuration::GetBool(const std::string& key, bool defaultValue) {
    bool value = false;
    return TryGetBool(key, value) ? value : defaultValue;
}

void Configuration::LogWarning(std::string_view message) const {
    engine::Logger::Warning("[" + Name() + "] " + std::string(message));
}

void Configuration::LogError(std::string_view message) const {
    engine::Logger::Error("[" + Name() + "] " + std::string(message));
}

void Configuration::LogVersionWarning(const std::string& currentVersion) const {
    LogWarning("Data is version " + currentVersion);
}

void Configuration::LogSaveError() const { LogError("Could not save configuration"); }

bool Configuration::EnumKey(std::type_index type, int value, std::string& name) const {
    const engine::TypeInfo* info = engine::TypeRegistry::Get().Find(type);
    // Fails both for an unregistered enumeration and for a value without an entry; the name is
    // then left untouched and the templates skip the store.
    const engine::EnumValue* entry = info ? info->EnumByValue(value) : nullptr;
    if (!entry) {
        LogError("No setting key for value " + std::to_string(value) + " of enumeration " + type.name());
        return false;
    }
    name = entry->name;
    return true;
}
