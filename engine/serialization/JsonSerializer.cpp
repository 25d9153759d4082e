/*
 * Fills a registered type's instance from JSON text by turning the JSON into a YAML tree and
 * handing that to the registry's field reader. Parse limits size and depth, Reader then walks the
 * type's fields and converts each matching member by its field kind, and ReadFields finally writes
 * the values. The instance is not touched until the first two stages have succeeded. Failures come
 * back as false, with a message if the caller passed somewhere to put it.
 */
#include "engine/serialization/JsonSerializer.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/registry/TypeRegistry.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// Without a precision argument to_chars writes the shortest text that reads back as the same
// double, so 0.1 stays "0.1"; 64 characters are ample for that form.
std::string NumberText(double value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string JsonKindName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::object: return "an object";
        case Json::value_t::array: return "an array";
        case Json::value_t::string: return "a text";
        case Json::value_t::boolean: return "a boolean";
        case Json::value_t::discarded: return "nothing";
        // Signed, unsigned and floating numbers are separate kinds in the JSON library and share
        // this name.
        default: return "a number";
    }
}

// Converts JSON to YAML under the guidance of field types. Record and Value call each other for
// nested data, passing along the path used in messages, such as "clips[1].start", and the current
// depth.
class Reader {
public:
    std::string error;

    bool Fail(const std::string& path, const std::string& message) {
        // The first message is kept, so callers can pass the failure up without replacing the
        // precise one.
        if (error.empty()) error = (path.empty() ? std::string() : path + ": ") + message;
        return false;
    }

    // Only the members that name fields are kept, so the registry's reader never sees an unknown key.
    bool Record(const TypeInfo& type, const Json& j, YAML::Node& out, const std::string& path, int depth) {
        if (depth > JsonSerializer::MAX_DEPTH) return Fail(path, "nested too deeply");
        if (!j.is_object()) return Fail(path, "expected an object for '" + type.name + "', got " + JsonKindName(j));
        out = YAML::Node(YAML::NodeType::Map);
        for (const FieldInfo* f : JsonSerializer::FieldsOf(type)) {
            auto it = j.find(f->name);
            // An absent member adds no key at all, which keeps it distinct from an explicit null
            // in the kinds that accept one.
            if (it == j.end()) continue;
            // A new node for each field is needed because yaml-cpp nodes are handles; reusing one
            // would tie earlier entries to later values.
            YAML::Node value;
            std::string fieldPath = path.empty() ? f->name : path + "." + f->name;
            if (!Value(f->kind, f->elementType, f->elementKind, *it, value, fieldPath, depth + 1)) return false;
            out[f->name] = value;
        }
        return true;
    }

private:
    // Produces a sequence from either an array or an object with named members. The names are
    // taken in order up to the first absent one, so {"x": 1, "y": 2} becomes [1, 2] even though
    // the vector kinds pass four names. The number of components is not compared with the field's
    // kind here.
    bool Floats(const Json& j, YAML::Node& out, const std::string& path, std::initializer_list<const char*> names) {
        out = YAML::Node(YAML::NodeType::Sequence);
        if (j.is_array()) {
            for (const Json& item : j) {
                if (!item.is_number()) return Fail(path, "expected numbers, got " + JsonKindName(item));
                out.push_back(NumberText(item.get<double>()));
            }
            return true;
        }
        if (j.is_object()) {
            for (const char* name : names) {
                auto it = j.find(name);
                if (it == j.end()) break;
                if (!it->is_number()) return Fail(path, std::string("expected a number for '") + name + "'");
                out.push_back(NumberText(it->get<double>()));
            }
            return true;
        }
        return Fail(path, "expected an array of numbers, got " + JsonKindName(j));
    }

    bool Value(FieldKind kind, std::type_index elementType, FieldKind elementKind, const Json& j, YAML::Node& out,
               const std::string& path, int depth) {
        if (depth > JsonSerializer::MAX_DEPTH) return Fail(path, "nested too deeply");
        switch (kind) {
            case FieldKind::Bool:
                if (!j.is_boolean()) return Fail(path, "expected true or false, got " + JsonKindName(j));
                out = YAML::Node(j.get<bool>());
                return true;
            case FieldKind::Int:
                // Unsigned is tested first because the library also counts unsigned values as
                // integers, and one above the int64_t maximum would not survive the signed
                // conversion.
                if (j.is_number_unsigned()) out = YAML::Node(std::to_string(j.get<uint64_t>()));
                else if (j.is_number_integer()) out = YAML::Node(std::to_string(j.get<int64_t>()));
                else return Fail(path, "expected a whole number, got " + JsonKindName(j));
                return true;
            case FieldKind::Float:
            case FieldKind::Double:
                // Whole numbers are accepted too; a JSON 3 becomes the text "3".
                if (!j.is_number()) return Fail(path, "expected a number, got " + JsonKindName(j));
                out = YAML::Node(NumberText(j.get<double>()));
                return true;
            case FieldKind::String:
                if (j.is_null()) {
                    out = YAML::Node();
                    return true;
                }
                if (!j.is_string()) return Fail(path, "expected a text, got " + JsonKindName(j));
                out = YAML::Node(j.get<std::string>());
                return true;
            case FieldKind::Enum:
                // Names and numbers both travel on as text; whether they match the enumeration is
                // not checked here.
                if (j.is_string()) out = YAML::Node(j.get<std::string>());
                else if (j.is_number_integer()) out = YAML::Node(std::to_string(j.get<int64_t>()));
                else return Fail(path, "expected an enumeration name or number, got " + JsonKindName(j));
                return true;
            case FieldKind::Vector2:
            case FieldKind::Vector3:
            case FieldKind::Vector4:
            case FieldKind::Quaternion: return Floats(j, out, path, {"x", "y", "z", "w"});
            case FieldKind::Color: return Floats(j, out, path, {"r", "g", "b", "a"});
            case FieldKind::Rect: return Floats(j, out, path, {"x", "y", "width", "height"});
            case FieldKind::Bounds: return Floats(j, out, path, {});
            case FieldKind::List: {
                if (j.is_null()) {
                    out = YAML::Node();
                    return true;
                }
                if (!j.is_array()) return Fail(path, "expected an array, got " + JsonKindName(j));
                // A field describes just one level of element, so the recursive call below could
                // not tell what an inner list holds.
                if (elementKind == FieldKind::List) return Fail(path, "lists of lists are not supported");
                out = YAML::Node(YAML::NodeType::Sequence);
                size_t index = 0;
                for (const Json& item : j) {
                    YAML::Node value;
                    // The element's kind takes the place of the field's kind, while elementType
                    // goes along unchanged so that a list of records can still look up its record
                    // type.
                    if (!Value(elementKind, elementType, elementKind, item, value,
                               path + "[" + std::to_string(index++) + "]", depth + 1))
                        return false;
                    out.push_back(value);
                }
                return true;
            }
            case FieldKind::Record: {
                if (j.is_null()) {
                    out = YAML::Node();
                    return true;
                }
                const TypeInfo* nested = TypeRegistry::Get().Find(elementType);
                if (!nested) return Fail(path, "the record type is not registered");
                // Each nested record uses two levels of depth: the outer record is at 0, its field
                // at 1, the inner record at 2. A record inside a list uses a third for the list
                // item.
                return Record(*nested, j, out, path, depth + 1);
            }
            case FieldKind::ObjectRef:
            case FieldKind::ResourceRef: {
                if (j.is_null()) {
                    out = YAML::Node();
                    return true;
                }
                // The object must hold "resource" and nothing else, so an extra member is refused
                // rather than ignored. The iterator is dereferenced only after the comparison with
                // end().
                auto it = j.is_object() && j.size() == 1 ? j.find("resource") : j.end();
                if (!j.is_object() || it == j.end() || !it->is_string())
                    return Fail(path, "expected {\"resource\": \"<path>\"} or null");
                out = YAML::Node(YAML::NodeType::Map);
                out["resource"] = it->get<std::string>();
                return true;
            }
            case FieldKind::CallbackList: return Fail(path, "callback lists cannot be read from JSON");
            case FieldKind::FirstAdded:  // the kinds other libraries add have no JSON form
                break;
        }
        return Fail(path, "unsupported field");
    }
};

bool Parse(std::string_view text, Json& out, std::string& error) {
    // Checked before parsing, so an oversized text costs no parsing work.
    if (text.size() > JsonSerializer::MAX_TEXT_LENGTH) {
        error = "the JSON text is too long";
        return false;
    }
    bool tooDeep = false;
    // Returning false makes the library drop the value, not stop or throw. The flag therefore
    // records the overrun, and it is tested after parsing so that a tree with dropped parts is
    // never used.
    auto limit = [&tooDeep](int depth, Json::parse_event_t, Json&) {
        if (depth > JsonSerializer::MAX_DEPTH) tooDeep = true;
        return !tooDeep;
    };
    try {
        out = Json::parse(text.begin(), text.end(), limit);
    } catch (const Json::exception& e) {
        error = e.what();
        return false;
    }
    if (tooDeep) {
        error = "the JSON text is nested too deeply";
        return false;
    }
    return true;
}

void SetError(std::string* target, std::string message) {
    if (target) *target = std::move(message);
}

}  // namespace

std::vector<const FieldInfo*> JsonSerializer::FieldsOf(const TypeInfo& type) {
    // Types marked fromObject use AllFields; others list just their own `fields`. The pointers
    // refer to the type's stored fields, so the result must not outlive `type`.
    if (type.fromObject) return type.AllFields();
    std::vector<const FieldInfo*> out;
    for (const FieldInfo& f : type.fields) out.push_back(&f);
    return out;
}

// Returns false so that callers can report and leave in one statement.
bool JsonSerializer::Unregistered(std::string* error) {
    SetError(error, "the type is not registered");
    return false;
}

bool JsonSerializer::FromJsonOverwrite(std::string_view json, const TypeInfo& type, void* self, std::string* error) {
    if (!self) {
        SetError(error, "no instance to read into");
        return false;
    }
    Json doc;
    std::string message;
    // Parsing and conversion work on locals, so malformed JSON or a member of the wrong kind
    // leaves `self` as it was. Errors after that point arise once the instance has been handed to
    // the reader.
    if (!Parse(json, doc, message)) {
        SetError(error, message);
        return false;
    }
    Reader reader;
    YAML::Node map;
    if (!reader.Record(type, doc, map, "", 0)) {
        SetError(error, reader.error);
        return false;
    }
    ReadContext ctx;
    ctx.file = "JSON";
    bool ok = TypeRegistry::Get().ReadFields(type, self, map, ctx);
    // Deferred work runs even when ReadFields failed, and before ctx.Ok() is asked, so an error
    // recorded during it counts as well.
    ctx.RunDeferred();
    if (!ok || !ctx.Ok()) {
        std::string all;
        // Errors are joined as "first; second"; the general message covers a failure that recorded
        // none.
        for (auto& e : ctx.errors) all += (all.empty() ? "" : "; ") + e;
        SetError(error, all.empty() ? "the JSON does not fit the type" : all);
        return false;
    }
    return true;
}

// Picks the type from the registry by the object itself, then uses the overload above. A null
// object gets the same message as an unregistered type.
bool JsonSerializer::FromJsonOverwrite(std::string_view json, Object* object, std::string* error) {
    const TypeInfo* type = TypeRegistry::Get().TypeOf(object);
    if (!object || !type) return Unregistered(error);
    // The void pointer carries the address of the Object base, matching the Object pointer that
    // SubtypeSlot gives to ReadFields.
    return FromJsonOverwrite(json, *type, static_cast<void*>(object), error);
}

}  // namespace engine
