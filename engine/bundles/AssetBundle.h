#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {

// An opened asset bundle: a manifest naming assets (lower-case full paths) and the resource-format files that
// hold them. Assets are read on first request and kept until the bundle is unloaded.
class AssetBundle : public Object {
public:
    struct Entry {
        std::string name;  // lower case, as listed
        std::string file;  // path of the asset file inside the streaming folder
    };

    // Reads a manifest (see docs/library.md). `manifestPath` is the manifest's path relative to the streaming
    // root; asset files are relative to the manifest's folder and must stay inside the streaming root. Null with
    // an error text for a broken manifest.
    static std::unique_ptr<AssetBundle> FromManifest(const std::string& text, const std::string& manifestPath,
                                                     std::string& error);

    // The listed names, in manifest order.
    std::vector<std::string> GetAllAssetNames() const;
    bool Contains(std::string_view name) const;

    // The asset of that exact name when it is a T; null otherwise. A component type looks for an object
    // template carrying that component.
    template <class T>
    T* LoadAsset(std::string_view name) {
        Object* o = LoadAssetObject(name);
        if constexpr (std::is_base_of_v<Component, T>) {
            auto* go = dynamic_cast<GameObject*>(o);
            return go ? go->template GetComponent<T>() : nullptr;
        } else {
            return dynamic_cast<T*>(o);
        }
    }
    // Every listed asset that is a T, in manifest order.
    template <class T>
    std::vector<T*> LoadAllAssets() {
        std::vector<T*> out;
        for (const Entry& e : entries_)
            if (T* t = LoadAsset<T>(e.name)) out.push_back(t);
        return out;
    }
    // Untyped: null for an unlisted name or a file that cannot be read (the error is logged).
    Object* LoadAssetObject(std::string_view name);

    // Forgets the assets; with `unloadAllLoadedObjects` the objects read from the bundle are destroyed too. The
    // bundle object itself goes at the end of the frame.
    void Unload(bool unloadAllLoadedObjects);
    bool IsUnloaded() const { return unloaded_; }

private:
    std::string folder_;  // the manifest's folder, relative to the streaming root ("" for the root)
    std::vector<Entry> entries_;
    std::map<std::string, Ref<Object>, std::less<>> loaded_;
    bool unloaded_ = false;
};

}  // namespace engine
