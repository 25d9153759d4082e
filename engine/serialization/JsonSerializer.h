#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/registry/TypeInfo.h"

namespace engine {

// JSON for registered records and data assets, through the registry's fields: one member per field, in
// registration order (base fields first for engine objects). Reading ignores unknown members, keeps the current
// value of a field whose member is missing, and checks each value's kind (a number for a number field, a text
// for a text field). Numbers are written and read culture-invariantly; floats are written in their shortest
// round-trip form. The type's after-load and before-save hooks run as for scene data.
class JsonSerializer {
public:
    // Inputs larger than this, or nested deeper, are refused.
    static constexpr size_t MAX_TEXT_LENGTH = 16u * 1024u * 1024u;
    static constexpr int MAX_DEPTH = 128;

    // Overwrites the fields of `self` (a record of `type`, or an engine object of it passed as Object*) from a
    // JSON object. False, with a message in `error`, for malformed text, a top level that is not an object or a
    // value of the wrong kind; fields read before the failure keep their new values.
    static bool FromJsonOverwrite(std::string_view json, const TypeInfo& type, void* self,
                                  std::string* error = nullptr);
    static bool FromJsonOverwrite(std::string_view json, Object* object, std::string* error = nullptr);

    // A new record (or overwrites an existing data asset) of a registered type T; `out` is left unchanged on failure.
    template <class T>
    static bool FromJson(std::string_view json, T& out, std::string* error = nullptr) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return FromJsonOverwrite(json, static_cast<Object*>(&out), error);
        } else {
            const TypeInfo* type = TypeRegistry::Get().Find(typeid(T));
            if (!type) return Unregistered(error);
            T fresh{};
            if (!FromJsonOverwrite(json, *type, &fresh, error)) return false;
            out = std::move(fresh);
            return true;
        }
    }

    // The JSON object of the fields ("{}" for a type without fields or an unregistered one).
    static std::string ToJson(const TypeInfo& type, const void* self);
    static std::string ToJson(const Object* object);
    template <class T>
    static std::string ToJson(const T& value) {
        if constexpr (std::is_pointer_v<T>) {
            static_assert(std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<T>>>, "pointers are written "
                                                                                                 "for engine objects "
                                                                                                 "only");
            return ToJson(static_cast<const Object*>(value));
        } else if constexpr (std::is_base_of_v<Object, T>) {
            return ToJson(static_cast<const Object*>(&value));
        } else {
            const TypeInfo* type = TypeRegistry::Get().Find(typeid(T));
            return type ? ToJson(*type, &value) : std::string("{}");
        }
    }

    // The fields JSON holds for `type`, in order, as TypeRegistry::ReadFields sees them (base fields first for
    // engine objects).
    static std::vector<const FieldInfo*> FieldsOf(const TypeInfo& type);

private:
    static bool Unregistered(std::string* error);
};

}  // namespace engine
