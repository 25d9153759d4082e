// The writing half of JsonSerializer (JsonSerializer.cpp reads): a registered value's fields as the registry writes
// them, turned into JSON. Kept apart so that each half instantiates only the JSON library's templates it uses (the
// parser there, the writer here).
#include "engine/serialization/JsonSerializer.h"

#include <charconv>
#include <cmath>
#include <string>
#include <typeindex>

#include <nlohmann/json.hpp>

#include "engine/registry/TypeRegistry.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// Record and Value call each other down the YAML tree, each call passing its depth plus one. Past
// MAX_DEPTH the branch is cut to an empty object or a null; the write itself still succeeds.
class Writer {
public:
    // A record nested in a record costs two levels, one for the Value call and one for the Record
    // call: the top record runs at depth 0, its values at 1, a nested record at 2.
    Json Record(const TypeInfo& type, const YAML::Node& map, int depth) {
        Json out = Json::object();
        if (depth > JsonSerializer::MAX_DEPTH || !map.IsMap()) return out;
        for (const FieldInfo* f : JsonSerializer::FieldsOf(type)) {
            const YAML::Node value = map[f->name];
            // A field the registry left out of the map gets no member, so a later read keeps that
            // field's current value.
            if (!value) continue;
            out[f->name] = Value(f->kind, f->elementType, f->elementKind, value, depth + 1);
        }
        return out;
    }

private:
    static Json Number(const YAML::Node& n, bool single) {
        double d = 0;
        if (!n.IsScalar()) return Json();
        // The registry writes numbers invariantly (shortest form, YAML's .inf and .nan for the rest).
        const std::string& text = n.Scalar();
        auto r = std::from_chars(text.data(), text.data() + text.size(), d);
        // The whole text has to be a finite number. JSON has no infinity or NaN, so those become
        // null, as does text with a leftover tail.
        if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(d)) return Json();
        if (single) {
            // The shortest text of the float, so 0.1f is written as 0.1 and not as its double expansion.
            char buffer[32];
            // For 0.1f the buffer holds "0.1", which is parsed back to the double 0.1. Converting
            // the float straight to a double would give 0.10000000149011612.
            auto r = std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(d));
            std::from_chars(buffer, r.ptr, d);
        }
        return Json(d);
    }

    // A component that is not a number becomes null in its own place, so the later ones keep their
    // positions.
    static Json Floats(const YAML::Node& n) {
        Json out = Json::array();
        if (n.IsSequence())
            for (size_t i = 0; i < n.size(); ++i) out.push_back(Number(n[i], true));
        return out;
    }

    Json Value(FieldKind kind, std::type_index elementType, FieldKind elementKind, const YAML::Node& n, int depth) {
        if (depth > JsonSerializer::MAX_DEPTH) return Json();
        switch (kind) {
            case FieldKind::Bool: {
                bool b = false;
                YAML::convert<bool>::decode(n, b);
                return Json(b);
            }
            case FieldKind::Int: {
                const std::string text = n.IsScalar() ? n.Scalar() : std::string();
                long long v = 0;
                // On text that does not parse or overflows, from_chars leaves v alone and 0 is
                // written.
                std::from_chars(text.data(), text.data() + text.size(), v);
                return Json(v);
            }
            case FieldKind::Float: return Number(n, true);
            case FieldKind::Double: return Number(n, false);
            case FieldKind::String: return Json(n.IsScalar() ? n.Scalar() : std::string());
            case FieldKind::Enum: {
                const std::string text = n.IsScalar() ? n.Scalar() : std::string();
                long long v = 0;
                auto r = std::from_chars(text.data(), text.data() + text.size(), v);
                // Text that is a whole integer is written as a number and anything else as text:
                // "3" gives 3, while "Red" and "3D" stay strings.
                if (!text.empty() && r.ec == std::errc() && r.ptr == text.data() + text.size()) return Json(v);
                return Json(text);
            }
            case FieldKind::Vector2:
            case FieldKind::Vector3:
            case FieldKind::Vector4:
            case FieldKind::Quaternion:
            case FieldKind::Color:
            case FieldKind::Rect:
            case FieldKind::Bounds: return Floats(n);
            case FieldKind::List: {
                Json out = Json::array();
                // Each element is handled as a value of elementKind; elementType goes along
                // because record elements need it to find their fields.
                if (n.IsSequence())
                    for (size_t i = 0; i < n.size(); ++i)
                        out.push_back(Value(elementKind, elementType, elementKind, n[i], depth + 1));
                return out;
            }
            case FieldKind::Record: {
                const TypeInfo* nested = TypeRegistry::Get().Find(elementType);
                if (!nested || !n.IsMap()) return Json();
                return Record(*nested, n, depth + 1);
            }
            case FieldKind::ObjectRef:
            case FieldKind::ResourceRef: {
                if (!n.IsMap()) return Json();
                Json out = Json::object();
                // Reference entries are copied as text, even numeric ones; an entry that is not a
                // scalar becomes an empty string.
                for (auto it = n.begin(); it != n.end(); ++it)
                    out[it->first.Scalar()] = it->second.IsScalar() ? it->second.Scalar() : std::string();
                return out;
            }
            case FieldKind::CallbackList: return Json::array();
            case FieldKind::FirstAdded: break;  // the kinds other libraries add have no JSON form
        }
        return Json();
    }
};

}  // namespace

// The registry first writes the fields into a temporary YAML map, and Writer turns that map into
// JSON text.
std::string JsonSerializer::ToJson(const TypeInfo& type, const void* self) {
    if (!self) return "null";
    YAML::Node map(YAML::NodeType::Map);
    WriteContext ctx;
    TypeRegistry::Get().WriteFields(type, self, map, ctx);
    Writer writer;
    return writer.Record(type, map, 0).dump();
}

std::string JsonSerializer::ToJson(const Object* object) {
    const TypeInfo* type = TypeRegistry::Get().TypeOf(object);
    if (!object || !type) return "{}";
    // The pointer is converted as an Object*, the form in which engine objects are passed to the
    // void* overload; a derived class pointer could have another address.
    return ToJson(*type, static_cast<const void*>(object));
}

}  // namespace engine
