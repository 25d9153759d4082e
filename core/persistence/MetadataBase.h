#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/persistence/BoxedValue.h"
#include "core/persistence/Storage.h"
#include "engine/core/Logger.h"
#include "engine/registry/TypeInfo.h"

namespace CorvaneCore::Persistence {

// Why a stored metadata value could not be converted.
class MetadataConversionError : public std::runtime_error {
public:
    enum class Kind { InvalidCast = 0, Format = 1, Overflow = 2, Json = 3, UnknownType = 4 };
    MetadataConversionError(Kind kind, const std::string& message) : std::runtime_error(message), kind(kind) {}
    Kind kind;
};

// A table of typed values by key (keys compared ignoring ASCII letter case, kept in the order first set). Each
// value is held as the name of its type and its text, and converted on request. Subclasses name the storage that
// holds the entries while saved: one entry per key, the JSON {"type": ..., "value": ...}.
class MetadataBase {
public:
    // One entry: a type name ("bool", "int32", "string", ... or a record's qualified name) and the value's text
    // (numbers invariant; records as JSON).
    struct Data {
        std::string type;
        std::string value;

        // The type the entry names: a qualified name, else a built-in value kind; null for an unknown name.
        const engine::TypeInfo* Type() const;
        // The value converted by the table of value kinds, or a record read from the JSON text; throws
        // MetadataConversionError.
        BoxedValue ToObject() const;
        // The stored form (JSON, "type" then "value"); FromString reads it back.
        std::string ToString() const;
        static bool FromString(std::string_view text, Data& out, std::string* error = nullptr);
        static bool IsValueTypeOrPrimitive(const engine::TypeInfo* type);
        static BoxedValue ConvertValue(const engine::TypeInfo& type, const std::string& typeName,
                                       const std::string& value);
        static void RegisterType(engine::TypeRegistry& registry);
    };

    class LookupTable {
    public:
        // Sets the entry of the key in any letter case; a new key is added at the end, a known one keeps its place
        // and its first spelling.
        void Set(const std::string& key, Data data);
        const Data* Find(std::string_view key) const;
        bool Contains(std::string_view key) const { return Find(key) != nullptr; }
        bool Remove(std::string_view key);
        const std::vector<std::pair<std::string, Data>>& Entries() const { return entries_; }
        size_t Count() const { return entries_.size(); }

    private:
        std::vector<std::pair<std::string, Data>> entries_;
    };

    virtual ~MetadataBase() = default;

    // The table, made empty on first use.
    LookupTable& Lookup();
    const LookupTable* LookupIfCreated() const { return lookup ? &*lookup : nullptr; }
    bool ContainsKey(std::string_view key) const;

    // The value of the key when it converts to exactly a T (a value type) or to a T or nothing (texts and
    // records); false with T's zero value otherwise. Never throws: a value that cannot be converted (bad number,
    // bad JSON, unknown type) is logged as an error; one of another type is not.
    template <class T>
    bool TryGetValue(std::string_view key, T& value) const {
        value = T{};
        BoxedValue boxed;
        if (!TryConvert(key, boxed)) return false;
        if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
            const T* v = boxed.As<T>();
            if (!v) return false;
            value = *v;
        } else {
            if (boxed.IsEmpty()) return true;
            const T* v = boxed.As<T>();
            if (!v) return false;
            value = *v;
        }
        return true;
    }

    // A line break, then " {key}: {value}" and a line break per entry, in the table's order.
    std::string ToString() const;

    // Serialisation hooks: before saving the storage is refilled from the table (left alone when the table was
    // never made); after loading the table is rebuilt from it, skipping unreadable entries with a warning.
    void OnBeforeSerialize();
    void OnAfterDeserialize();

protected:
    MetadataBase() = default;
    MetadataBase(const MetadataBase&) = default;
    MetadataBase& operator=(const MetadataBase&) = default;

    virtual Storage& GetStorage() = 0;

private:
    // False without a log line when the key is absent or the value is of another type; false with an error line
    // for a failed conversion.
    bool TryConvert(std::string_view key, BoxedValue& boxed) const;

    std::optional<LookupTable> lookup;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore::Persistence
