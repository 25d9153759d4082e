#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

#include "core/persistence/EnumText.h"
#include "core/persistence/InvariantText.h"
#include "core/persistence/Storage.h"
#include "engine/serialization/JsonSerializer.h"

namespace CorvaneCore::Persistence {

// One named value of type T read from a storage once, at construction, with a default. bool, int32_t and float
// use the storage's typed reads, enumerations a member name (names joined by commas, or a member's number),
// texts the text itself, and registered records the text read as JSON.
template <class T>
class ValueStore final {
public:
    using Comparer = std::function<bool(const T&, const T&)>;

    ValueStore(std::string name, const Storage& storage) : ValueStore(std::move(name), T{}, storage) {}
    ValueStore(std::string name, T defaultValue, const Storage& storage, Comparer equalityComparer = DefaultComparer())
        : equalityComparer(std::move(equalityComparer)),
          name(std::move(name)),
          storage(storage),
          DefaultValue(std::move(defaultValue)) {
        value = ValueFromStorage();
    }

    const T& Value() const { return value; }
    operator const T&() const { return value; }
    const std::string& Name() const { return name; }

    bool TryGetSavedValue(T& result) const {
        if constexpr (std::is_same_v<T, bool>) {
            return storage.TryGetBool(name, result);
        } else if constexpr (std::is_same_v<T, int32_t>) {
            return storage.TryGetInt(name, result);
        } else if constexpr (std::is_same_v<T, float>) {
            return storage.TryGetFloat(name, result);
        } else if constexpr (std::is_enum_v<T>) {
            std::string text;
            return storage.TryGetString(name, text) && EnumText::TryParse(text, result);
        } else if constexpr (std::is_same_v<T, std::string>) {
            result.clear();
            return storage.TryGetString(name, result);
        } else {
            std::string text;
            return storage.TryGetString(name, text) && engine::JsonSerializer::FromJson(text, result);
        }
    }

    // "[name] [Value: v] [Default: d]".
    std::string ToString() const {
        return "[" + name + "] [Value: " + Text(value) + "] [Default: " + Text(DefaultValue) + "]";
    }

private:
    // Records without == have no default comparer.
    static Comparer DefaultComparer() {
        if constexpr (std::equality_comparable<T>) return std::equal_to<T>();
        else return nullptr;
    }

    static std::string Text(const T& v) {
        if constexpr (std::is_same_v<T, bool>) return InvariantText::FormatBool(v);
        else if constexpr (std::is_same_v<T, float>) return InvariantText::FormatFloat(v);
        else if constexpr (std::is_integral_v<T>) return std::to_string(v);
        else if constexpr (std::is_enum_v<T>) return EnumText::ToString(v);
        else if constexpr (std::is_same_v<T, std::string>) return v;
        else return engine::JsonSerializer::ToJson(v);
    }

    T ValueFromStorage() const {
        T result{};
        return TryGetSavedValue(result) ? result : DefaultValue;
    }

    Comparer equalityComparer;
    const std::string name;
    const Storage& storage;
    T value{};

public:
    const T DefaultValue;
};

}  // namespace CorvaneCore::Persistence
