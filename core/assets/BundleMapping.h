#pragma once

#include <algorithm>
#include <cctype>
#include <string>
#include <type_traits>
#include <vector>

#include "core/assets/AssetLookup.h"
#include "core/assets/BundleReference.h"
#include "engine/bundles/AssetBundle.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/resources/ScriptableAsset.h"

namespace CorvaneCore::Assets {

// One asset bundle of the build, identified by its lower-case name. Every load, unload and loaded-state test goes
// through `inclusiveDependencies`, which lists the bundle itself and everything it needs, in load order.
class BundleMapping : public engine::ScriptableAsset {
public:
    std::string fullName;
    std::vector<engine::Ref<BundleMapping>> inclusiveDependencies;
    std::vector<engine::Ref<BundleMapping>> dependants;
    bool compressBundle = true;
    std::string runtimePath;
    std::string cloudPath;
    bool IsInvalid = false;  // opening it failed this run
    long long FileSize = 0;

    const std::string& Name() const { return fullName; }
    // runtimePath, else "AssetBundles/" + fullName (then stored); relative to the streaming folder.
    const std::string& Path();
    const std::vector<engine::Ref<BundleMapping>>& Dependants() const { return dependants; }
    bool CompressBundle() const { return compressBundle; }

    // The open engine bundle, or null (also for an invalid one).
    engine::AssetBundle* AssetBundle() const;
    // The listed asset names; null while the bundle has none recorded.
    const std::vector<std::string>* AssetNames() const;
    bool IsLoadedSelf() const;
    bool IsLoaded() const;
    float Progress() const { return IsLoadedSelf() ? 1.0f : 0.0f; }
    // Whether the bundle lists the GUID's path (both sides compared in lower case).
    bool Contains(const std::string& guid) const;
    bool Contains(const BundleReference& reference) const { return Contains(reference.assetGUID); }
    std::vector<BundleMapping*> GetMissingDependencies() const;
    static std::vector<BundleMapping*> DependencyIntersection(const BundleMapping* a, const BundleMapping* b);

    engine::Task<void> LoadSelf();
    // Starts every missing dependency without waiting; failures are logged.
    void LoadAll();
    engine::Task<void> LoadAllTask();

    template <class T = engine::Object>
    engine::Task<std::vector<T*>> LoadAllAssets();
    template <class T>
    engine::Task<T*> LoadAssetByPath(std::string assetName);
    template <class T>
    engine::Task<T*> LoadAsset(std::string assetName) {
        return LoadAssetByPath<T>(std::move(assetName));
    }
    template <class T>
    engine::Task<T*> LoadAssetByGUID(const std::string& guid) {
        return LoadAssetByPath<T>(AssetLookup::GetAssetPath(guid));
    }

    void UnloadSelf();
    void UnloadAll();

    bool Equals(const BundleMapping* other) const { return other && other->fullName == fullName; }
    std::string ToString() const;

private:
    template <class T>
    T* RetrieveObject(const std::string& name);

public:
    static void RegisterType(engine::TypeRegistry& registry);
};

std::string ToLowerInvariant(std::string text);

}  // namespace CorvaneCore::Assets

#include "core/assets/AssetManager.h"

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::Assets {

template <class T>
engine::Task<std::vector<T*>> BundleMapping::LoadAllAssets() {
    engine::Ref<BundleMapping> self(this);
    if (!IsLoaded()) co_await LoadAllTask();
    if (!self) co_return std::vector<T*>{};
    co_return AssetManager::LoadAllAssetsSafe<T>(AssetBundle());
}

template <class T>
T* BundleMapping::RetrieveObject(const std::string& name) {
    engine::AssetBundle* bundle = AssetBundle();
    if constexpr (std::is_base_of_v<engine::Component, T>) {
        auto* root = AssetManager::LoadAssetSafe<engine::GameObject>(bundle, name);
        return root ? root->template GetComponent<T>() : nullptr;
    } else {
        return AssetManager::LoadAssetSafe<T>(bundle, name);
    }
}

template <class T>
engine::Task<T*> BundleMapping::LoadAssetByPath(std::string assetName) {
    engine::Ref<BundleMapping> self(this);
    if (!IsLoaded()) co_await LoadAllTask();
    if (!self) co_return nullptr;
    // An empty name (an unknown GUID) would match every listed name.
    if (assetName.empty()) co_return nullptr;
    std::string lowered = ToLowerInvariant(std::move(assetName));
    if (T* direct = RetrieveObject<T>(lowered)) co_return direct;
    if (const auto* names = AssetNames()) {
        std::vector<std::string> copy = *names;
        for (const std::string& name : copy)
            if (name.find(lowered) != std::string::npos)
                if (T* found = RetrieveObject<T>(name)) co_return found;
    }
    co_return nullptr;
}

}  // namespace CorvaneCore::Assets
