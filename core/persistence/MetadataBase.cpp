/*
 * Keeps build metadata as pairs of type name and value text, converted to typed boxes only when
 * read. OnAfterDeserialize rebuilds the lookup table from the JSON entries in the derived class's
 * storage, and OnBeforeSerialize writes it back. Reads go through TryConvert, which has
 * Data::ToObject resolve the type name and then parse a primitive or fill a record from JSON.
 * Failures travel as MetadataConversionError, whose kind decides whether TryConvert logs them.
 */
#include "core/persistence/MetadataBase.h"

#include <cstdint>

#include "core/persistence/InvariantText.h"
#include "core/reflection/ReflectionUtility.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/serialization/JsonSerializer.h"

namespace CorvaneCore::Persistence {
namespace {

using Error = MetadataConversionError;

// Allows blanks around the text and one sign, as the number parsers do, so that NotA judges the
// same characters they did. A sign alone does not count.
bool AllDigits(std::string_view text) {
    std::string_view t = InvariantText::Trim(text);
    if (!t.empty() && (t.front() == '-' || t.front() == '+')) t.remove_prefix(1);
    if (t.empty()) return false;
    for (char c : t)
        if (c < '0' || c > '9') return false;
    return true;
}

// Called after a parser has refused the value. For int32, "99999999999" is an Overflow and "12a" a
// Format error.
[[noreturn]] void NotA(const std::string& value, const std::string& typeName) {
    // Digits that do not fit are too large, anything else is not a number at all.
    if (AllDigits(value))
        throw Error(Error::Kind::Overflow, "Value \"" + value + "\" was either too large or too small for " + typeName);
    throw Error(Error::Kind::Format, "Value \"" + value + "\" is not a valid " + typeName);
}

}  // namespace

// ---------------------------------------------------------------- Data

const engine::TypeInfo* MetadataBase::Data::Type() const {
    auto& registry = engine::TypeRegistry::Get();
    // The built-in value kinds go by their short names; everything else by its qualified name.
    if (const engine::TypeInfo* t = registry.TryFind(type); t && t->category == engine::TypeCategory::Primitive)
        return t;
    // A short name that belongs to a type other than a primitive is not accepted above and has to
    // resolve here or in the reflection lookup. The result may be null, which ToObject reports as
    // UnknownType.
    if (const engine::TypeInfo* t = registry.FindQualified(type)) return t;
    return Reflection::ReflectionUtility::GetType(type);
}

bool MetadataBase::Data::IsValueTypeOrPrimitive(const engine::TypeInfo* t) {
    return t && t->category == engine::TypeCategory::Primitive;
}

// Picks the parser by primitive kind and boxes the result with its normalised text: the bool value
// " true " gives true with the text "True". Throws when the text does not fit the kind.
BoxedValue MetadataBase::Data::ConvertValue(const engine::TypeInfo& t, const std::string& typeName,
                                            const std::string& value) {
    using engine::PrimitiveKind;
    switch (t.primitive) {
        case PrimitiveKind::Bool: {
            bool b = false;
            if (!InvariantText::TryParseBool(value, b))
                throw Error(Error::Kind::Format, "Value \"" + value + "\" is not a valid bool");
            return BoxedValue::Of(b, InvariantText::FormatBool(b));
        }
        // A char is boxed as std::string, so As<char> gives null for it.
        case PrimitiveKind::Char:
        case PrimitiveKind::String: return BoxedValue::Of(value, value);
        // These kinds share one int32_t box, so As<int32_t> is the matching read even when the
        // metadata names a narrower type. The 64-bit kinds below likewise share int64_t.
        case PrimitiveKind::Int8:
        case PrimitiveKind::UInt8:
        case PrimitiveKind::Int16:
        case PrimitiveKind::UInt16:
        case PrimitiveKind::Int32:
        case PrimitiveKind::UInt32: {
            int32_t v = 0;
            if (!InvariantText::TryParseInt32(value, v)) NotA(value, "int32");
            return BoxedValue::Of(v, std::to_string(v));
        }
        case PrimitiveKind::Int64:
        case PrimitiveKind::UInt64: {
            int64_t v = 0;
            if (!InvariantText::TryParseInt64(value, v)) NotA(value, "int64");
            return BoxedValue::Of(v, std::to_string(v));
        }
        case PrimitiveKind::Float32: {
            float v = 0;
            if (!InvariantText::TryParseFloat(value, v)) NotA(value, "float32");
            return BoxedValue::Of(v, InvariantText::FormatFloat(v));
        }
        case PrimitiveKind::Float64: {
            double v = 0;
            if (!InvariantText::TryParseDouble(value, v)) NotA(value, "float64");
            return BoxedValue::Of(v, InvariantText::FormatDouble(v));
        }
        // Leaves the switch for the throw below, as does any kind without a case.
        case PrimitiveKind::None: break;
    }
    throw Error(Error::Kind::InvalidCast, "The value of type \"" + typeName + "\" cannot be deserialized");
}

// The type is settled before the value is looked at, so an unknown type is reported even when the
// value is malformed too.
BoxedValue MetadataBase::Data::ToObject() const {
    const engine::TypeInfo* t = Type();
    if (!t) throw Error(Error::Kind::UnknownType, "The type \"" + type + "\" is unknown");
    if (IsValueTypeOrPrimitive(t)) return ConvertValue(*t, type, value);
    // Only registered plain records are made from data; engine objects and enumerations are not.
    if (t->category != engine::TypeCategory::Record || !t->createRecord)
        throw Error(Error::Kind::InvalidCast, "The value of type \"" + type + "\" cannot be deserialized");
    // The box takes over this shared pointer, so the record lives as long as a copy of the box
    // does. If the JSON is refused, the record is released as the exception leaves.
    std::shared_ptr<void> record = t->createRecord();
    std::string error;
    if (!engine::JsonSerializer::FromJsonOverwrite(value, *t, record.get(), &error))
        throw Error(Error::Kind::Json, "The value of type \"" + type + "\" is not valid JSON for it: " + error);
    // A record has no text form of its own, so its type name stands in, the full name where there
    // is one.
    return BoxedValue::Raw(t->type, std::move(record), t->fullName.empty() ? t->name : t->fullName);
}

// The value is itself text, so a record's JSON is carried as a string inside this JSON.
std::string MetadataBase::Data::ToString() const { return engine::JsonSerializer::ToJson(*this); }

bool MetadataBase::Data::FromString(std::string_view text, Data& out, std::string* error) {
    return engine::JsonSerializer::FromJson(text, out, error);
}

// ---------------------------------------------------------------- LookupTable

void MetadataBase::LookupTable::Set(const std::string& key, Data data) {
    for (auto& entry : entries_)
        if (InvariantText::EqualsIgnoreCase(entry.first, key)) {
            entry.second = std::move(data);
            return;
        }
    entries_.emplace_back(key, std::move(data));
}

// Returns a pointer to the stored entry, not a copy, so it is stale once that entry is removed.
// Null means no such key.
const MetadataBase::Data* MetadataBase::LookupTable::Find(std::string_view key) const {
    for (auto& entry : entries_)
        if (InvariantText::EqualsIgnoreCase(entry.first, key)) return &entry.second;
    return nullptr;
}

bool MetadataBase::LookupTable::Remove(std::string_view key) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if (InvariantText::EqualsIgnoreCase(it->first, key)) {
            // Erasing makes the iterator invalid, so the loop must end here. One removal is
            // enough, since Set keeps keys unique.
            entries_.erase(it);
            return true;
        }
    return false;
}

// ---------------------------------------------------------------- MetadataBase

MetadataBase::LookupTable& MetadataBase::Lookup() {
    // Makes the table on first use. The const readers test lookup themselves, so that asking for a
    // key does not create one.
    if (!lookup) lookup.emplace();
    return *lookup;
}

bool MetadataBase::ContainsKey(std::string_view key) const { return lookup && lookup->Contains(key); }

bool MetadataBase::TryConvert(std::string_view key, BoxedValue& boxed) const {
    const Data* data = lookup ? lookup->Find(key) : nullptr;
    if (!data) return false;
    try {
        // The box is assigned only after the conversion succeeds, so on failure the caller's value
        // stays as it was.
        boxed = data->ToObject();
        return true;
    } catch (const MetadataConversionError& e) {
        // An InvalidCast means the type is known but cannot be made from data, which is answered
        // with false alone. The other kinds point to bad data and are logged with the key.
        if (e.kind != MetadataConversionError::Kind::InvalidCast)
            engine::Logger::Error("Metadata value of key \"" + std::string(key) + "\" cannot be read: " + e.what());
        return false;
    }
}

// Starts with a line break and gives each entry its own line, so an int32 entry "build" of 42
// reads " build: 42".
std::string MetadataBase::ToString() const {
    std::string out = "\n";
    if (!lookup) return out;
    for (auto& [key, data] : lookup->Entries()) {
        std::string text;
        try {
            text = data.ToObject().ToString();
        } catch (const MetadataConversionError&) {
            // One unreadable entry must not spoil the listing, so its raw text is shown instead.
            text = data.value;
        }
        out += " " + key + ": " + text + "\n";
    }
    return out;
}

// Without a table the storage is left untouched. An empty table is different: the storage is
// cleared and nothing is written.
void MetadataBase::OnBeforeSerialize() {
    if (!lookup) return;
    Storage& storage = GetStorage();
    // Cleared first, so that keys removed from the table do not survive in the storage.
    storage.DeleteAll();
    for (auto& [key, data] : lookup->Entries()) storage.SetString(key, data.ToString());
}

void MetadataBase::OnAfterDeserialize() {
    // Replaces any earlier table, so entries not in the storage are gone afterwards. Even an empty
    // storage leaves a table behind.
    lookup.emplace();
    Storage& storage = GetStorage();
    for (const std::string& key : storage.GetKeys()) {
        if (key.empty()) continue;
        Data data;
        std::string error;
        if (!Data::FromString(storage.GetString(key, std::string()), data, &error)) {
            engine::Logger::Warning("Metadata entry \"" + key + "\" cannot be read and is skipped: " + error);
            // Only this entry is lost; the rest still load.
            continue;
        }
        // Stored keys that differ only in letter case become one entry, and the last one read
        // supplies its data.
        lookup->Set(key, std::move(data));
    }
}

void MetadataBase::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<MetadataBase>("MetadataBase").Qualified("CorvaneCore.Persistence.MetadataBase", "CorvaneCore");
}

void MetadataBase::Data::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<MetadataBase::Data>("MetadataBase.Data")
        .Qualified("CorvaneCore.Persistence.MetadataBase+Data", "CorvaneCore")
        .Field("type", &MetadataBase::Data::type)
        .Field("value", &MetadataBase::Data::value);
}

}  // namespace CorvaneCore::Persistence
