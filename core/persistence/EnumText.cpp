/*
 * Converts enumeration values to and from text by looking up the members in the type registry.
 * Parsing splits into two paths on the first character: a digit or sign means a number, anything
 * else a comma-separated list of names.
 */
#include "core/persistence/EnumText.h"

#include "core/persistence/InvariantText.h"
#include "engine/registry/TypeRegistry.h"

namespace CorvaneCore::Persistence {
namespace {

const engine::EnumValue* ByName(const engine::TypeInfo& type, std::string_view name) {
    for (auto& e : type.enumValues)
        if (e.name == name) return &e;
    return nullptr;
}

}  // namespace

// The value is 0 after any failure, so callers must go by the result and not by the value.
bool EnumText::TryParse(std::type_index type, std::string_view text, long long& value) {
    value = 0;
    const engine::TypeInfo* info = engine::TypeRegistry::Get().Find(type);
    if (!info || info->category != engine::TypeCategory::Enum) return false;
    std::string_view t = InvariantText::Trim(text);
    if (t.empty()) return false;
    char first = t.front();
    if ((first >= '0' && first <= '9') || first == '-' || first == '+') {
        int64_t number = 0;
        // Only members: a number that names none would give a value no code expects.
        if (!InvariantText::TryParseInt64(t, number) || !info->EnumByValue(static_cast<int>(number)) ||
            number != static_cast<int>(number))
            return false;
        value = number;
        return true;
    }
    long long combined = 0;
    size_t start = 0;
    while (true) {
        size_t comma = t.find(',', start);
        std::string_view piece = InvariantText::Trim(
            t.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        const engine::EnumValue* member = ByName(*info, piece);
        if (!member) return false;
        // Names are combined bit by bit: members with the values 1 and 2 give 3, even if no member
        // has the value 3. An empty piece, as after a trailing comma, names no member and fails
        // the whole text.
        combined |= member->value;
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    value = combined;
    return true;
}

std::string EnumText::ToString(std::type_index type, long long value) {
    const engine::TypeInfo* info = engine::TypeRegistry::Get().Find(type);
    // The range test keeps a wide value from being narrowed onto a member: 4294967297 would become
    // 1. Values without a member are written as digits.
    if (info && value == static_cast<int>(value))
        if (const engine::EnumValue* e = info->EnumByValue(static_cast<int>(value))) return e->name;
    return std::to_string(value);
}

}  // namespace CorvaneCore::Persistence
