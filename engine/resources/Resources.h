#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {

// What is loaded by resource path (relative to the resources folder, without extension), cached for the run:
// text files (.txt, .csv, .json, .bytes) as TextAsset, YAML files holding "object:" as object templates and YAML
// files holding "type:" as data records. Missing, unreadable or of another type gives null.
class Resources {
public:
    static void SetRoot(std::string dir);
    static const std::string& Root();

    template <class T>
    static T* Load(std::string_view path) {
        if constexpr (std::is_base_of_v<Component, T>) {
            auto* root = dynamic_cast<GameObject*>(LoadObject(path, &typeid(GameObject)));
            return root ? root->template GetComponent<T>() : nullptr;
        } else {
            return dynamic_cast<T*>(LoadObject(path, &typeid(T)));
        }
    }
    // By registered type name (base types match).
    static Object* Load(std::string_view path, std::string_view typeName);
    // Untyped: `want` only picks the file kind (text or YAML); null tries YAML first.
    static Object* LoadObject(std::string_view path, const std::type_info* want);

    // The path a loaded resource came from; empty for anything else.
    static std::string PathOf(const Object* object);
    // Relative, no "..", no backslash, no NUL, not empty.
    static bool IsSafePath(std::string_view path);
    // Forgets cached resources (they stay alive until the runtime ends).
    static void ClearCache();
    // The errors of the last failed load, "file:line: message" each.
    static const std::vector<std::string>& LastErrors();

    // Makes assets of `type` from files ending in `extension` (".ogg"), for kinds that are neither text nor YAML:
    // a load of that type (or an untyped one) by path finds "<path><extension>" when no YAML file of the path
    // exists. The loader may return an asset that reports its own fault (a silent sound) or null (nothing).
    using FileLoader = std::function<std::unique_ptr<Object>(const std::filesystem::path& file)>;
    static void RegisterFileLoader(std::string extension, const std::type_info& type, FileLoader loader);
};

}  // namespace engine
