#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/resources/ResourceLoader.h"

namespace engine {

class TypeRegistry;

// What is loaded by resource path (relative to the resources folder, without extension, or with the extension of a
// registered loader), cached for the run. The file is found by the extensions of the registered loaders: built in
// is "text" (.txt, .csv, .json, .bytes as TextAsset); the scene files add "yaml" (templates and data records) and
// backends add theirs (images, fonts, sounds, meshes, clips). Loaders are tried by their order, then in the order
// they were registered, those that make exactly the asked type first; a broken file ends the search. Missing,
// unreadable or of another type gives null.
class Resources {
public:
    static void SetRoot(std::string dir);
    static const std::string& Root();

    // Adds a loader, or replaces the one of the same name.
    static void RegisterLoader(ResourceLoader loader);
    static bool UnregisterLoader(std::string_view name);
    // The registered loaders, in the order they are tried.
    static std::vector<std::string> LoaderNames();
    // Whether a registered loader reads files named so (by the name's extension).
    static bool HasLoaderFor(std::string_view fileName);
    // The asset types of this folder (TextAsset, ScriptableAsset), and the registry's way to resources.
    static void RegisterTypes(TypeRegistry& registry);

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
    // `want` picks the loaders tried (null: any); the result may still be of another type.
    static Object* LoadObject(std::string_view path, const std::type_info* want);

    // The path a loaded resource came from; empty for anything else.
    static std::string PathOf(const Object* object);
    // Relative, no "..", no backslash, no NUL, not empty.
    static bool IsSafePath(std::string_view path);
    // Forgets cached resources (they stay alive until the runtime ends).
    static void ClearCache();
    // The errors of the last failed load, "file:line: message" each.
    static const std::vector<std::string>& LastErrors();
};

}  // namespace engine
