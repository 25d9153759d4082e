/*
 * Turns requests on a bundle into walks over inclusiveDependencies, and matches names and paths
 * against the bundles of the build. The open bundles and their asset names live in
 * AssetManagerData's tables under fullName, not in the mapping, so without a data record these
 * lookups give null. Loads first pick the dependencies that are not yet loaded and hand each to
 * AssetManager; UnloadAll hands over the whole list.
 */
#include "core/assets/BundleMapping.h"

#include <algorithm>

#include "core/assets/AssetManagerData.h"
#include "core/assets/BundleIncludeManifest.h"
#include "engine/bundles/StreamingAssets.h"
#include "engine/core/Logger.h"
#include "engine/registry/TypeBuilder.h"

namespace CorvaneCore::Assets {

std::string ToLowerInvariant(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for most negative values,
    // which a plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

const std::string& BundleMapping::Path() {
    // A path from the data wins. A computed one, such as "AssetBundles/ui" for a bundle named
    // "ui", is stored, so a later change of fullName does not alter it.
    if (runtimePath.empty()) runtimePath = AssetManager::AssetBundlesRuntimePath() + "/" + fullName;
    return runtimePath;
}

engine::AssetBundle* BundleMapping::AssetBundle() const {
    AssetManagerData* data = AssetManager::Data();
    if (!data) return nullptr;
    auto it = data->AssetBundles().find(fullName);
    return it == data->AssetBundles().end() ? nullptr : it->second.Get();
}

const std::vector<std::string>* BundleMapping::AssetNames() const {
    AssetManagerData* data = AssetManager::Data();
    if (!data) return nullptr;
    auto it = data->AssetNames().find(fullName);
    return it == data->AssetNames().end() ? nullptr : &it->second;
}

// An invalid bundle counts as loaded, so IsLoaded does not wait for it and LoadSelf does not try
// it again; code that needs the bundle itself must test AssetBundle() for null.
bool BundleMapping::IsLoadedSelf() const { return IsInvalid || AssetBundle() != nullptr; }

bool BundleMapping::IsLoaded() const {
    // Null entries are ignored, and an empty list gives true.
    return std::all_of(inclusiveDependencies.begin(), inclusiveDependencies.end(),
                       [](const engine::Ref<BundleMapping>& d) { return !d || d->IsLoadedSelf(); });
}

bool BundleMapping::Contains(const std::string& guid) const {
    const auto* names = AssetNames();
    if (!names) return false;
    // Only the looked-up path is lowered here and the match is exact, so the recorded names must
    // be lower case already.
    std::string path = ToLowerInvariant(AssetLookup::GetAssetPath(guid));
    if (path.empty()) return false;
    return std::find(names->begin(), names->end(), path) != names->end();
}

std::vector<BundleMapping*> BundleMapping::GetMissingDependencies() const {
    std::vector<BundleMapping*> out;
    for (const auto& d : inclusiveDependencies)
        if (d && !d->IsLoadedSelf()) out.push_back(d.Get());
    return out;
}

std::vector<BundleMapping*> BundleMapping::DependencyIntersection(const BundleMapping* a, const BundleMapping* b) {
    std::vector<BundleMapping*> out;
    if (!a || !b) return out;
    // Matches by name but returns the entries of `a`, in its order: lists {x, y, a} and {y, b}
    // give {y}.
    for (const auto& d : a->inclusiveDependencies) {
        if (!d) continue;
        bool shared = std::any_of(b->inclusiveDependencies.begin(), b->inclusiveDependencies.end(),
                                  [&](const engine::Ref<BundleMapping>& e) { return d->Equals(e.Get()); });
        if (shared) out.push_back(d.Get());
    }
    return out;
}

engine::Task<void> BundleMapping::LoadSelf() {
    if (!IsLoadedSelf()) co_await AssetManager::LoadBundleMappingAsync(this);
}

void BundleMapping::LoadAll() {
    for (BundleMapping* d : GetMissingDependencies()) {
        engine::Task<void> task = d->LoadSelf();
        // The name is copied because the continuation may run after the mapping is gone.
        std::string name = d->fullName;
        // Nobody awaits this start: its failure must not go unseen.
        task.ContinueWith([task, name] {
            if (!task.IsFaulted()) return;
            try {
                std::rethrow_exception(task.Exception());
            } catch (const std::exception& e) {
                engine::Logger::Error("Loading bundle " + name + " failed: " + e.what());
            } catch (...) {
                engine::Logger::Error("Loading bundle " + name + " failed.");
            }
        });
    }
}

engine::Task<void> BundleMapping::LoadAllTask() {
    std::vector<engine::Task<engine::Ref<engine::AssetBundle>>> tasks;
    for (BundleMapping* d : GetMissingDependencies()) tasks.push_back(AssetManager::LoadBundleMappingAsync(d));
    // The wait comes after the loop: awaiting inside it would hold back each load until the one
    // before had finished.
    co_await engine::WhenAll(std::move(tasks));
}

void BundleMapping::UnloadSelf() { AssetManager::UnloadBundleMapping(this, true); }

void BundleMapping::UnloadAll() {
    // Walks a copy so that a change to the list during an unload cannot upset the loop.
    std::vector<engine::Ref<BundleMapping>> copy = inclusiveDependencies;
    for (auto& d : copy)
        if (d) d->UnloadSelf();
}

std::string BundleMapping::ToString() const {
    return std::string(IsLoadedSelf() ? "[LOADED]" : "") + " BundleMapping (" + fullName + ")";
}

bool BundleIncludeManifest::Includes(const BundleMapping* bundleMapping) const {
    if (!bundleMapping) return false;
    return std::any_of(includedInBuild.begin(), includedInBuild.end(), [&](const engine::Ref<BundleMapping>& b) {
        return b && b->fullName == bundleMapping->fullName;
    });
}

bool BundleIncludeManifest::Includes(const std::string& assetBundlePath) const {
    std::string wanted = engine::StreamingAssets::FullPath(assetBundlePath);
    // Without this test, a path that yields no full path would match a listed bundle that yields
    // none either.
    if (wanted.empty()) return false;
    for (const auto& b : includedInBuild)
        if (b && engine::StreamingAssets::FullPath(b->Path()) == wanted) return true;
    return false;
}

void BundleMapping::RegisterType(engine::TypeRegistry& registry) {
    // IsInvalid and FileSize are not among the registered fields, so this registration does not
    // tie them to the stored data.
    registry.Register<BundleMapping, ScriptableAsset>("BundleMapping")
        .Field("fullName", &BundleMapping::fullName)
        .Field("inclusiveDependencies", &BundleMapping::inclusiveDependencies)
        .Field("dependants", &BundleMapping::dependants)
        .Field("compressBundle", &BundleMapping::compressBundle)
        .Field("runtimePath", &BundleMapping::runtimePath)
        .Field("cloudPath", &BundleMapping::cloudPath);
}

void BundleIncludeManifest::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<BundleIncludeManifest, ScriptableAsset>("BundleIncludeManifest")
        .Field("includedInBuild", &BundleIncludeManifest::includedInBuild);
}

}  // namespace CorvaneCore::Assets
