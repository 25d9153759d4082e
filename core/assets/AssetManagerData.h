#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/assets/BundleIncludeManifest.h"
#include "core/assets/BundleMapping.h"
#include "core/assets/IAssetHandler.h"
#include "core/assets/SceneMapping.h"
#include "engine/bundles/AssetBundle.h"
#include "engine/core/Object.h"
#include "engine/resources/ScriptableAsset.h"

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::Assets {

class BundleIncludeManifest;
class BundleMapping;
class SceneLoadOperation;
class SceneMapping;

// The asset system's data record, the resource "AssetManager/Data". The run-time tables are keyed by bundle name.
class AssetManagerData : public engine::ScriptableAsset {
public:
    static constexpr const char* DATA_RESOURCE_PATH = "AssetManager/Data";

    engine::Ref<SceneMapping> applicationStartTarget;
    std::vector<engine::Ref<BundleMapping>> allBundles;
    std::vector<engine::Ref<BundleMapping>> neverUnloadedBundles;
    engine::Ref<BundleIncludeManifest> includedBundles;

    // The resource, or null when there is none.
    static AssetManagerData* GetInstance();

    SceneMapping* ApplicationStartTarget() const { return applicationStartTarget.Get(); }
    IAssetHandler* AssetHandler() const { return assetHandler.get(); }
    // False (with the error "AssetHandler cannot be changed after initialization is complete") once the asset
    // system is initialised; the handler is then unchanged.
    bool SetAssetHandler(std::shared_ptr<IAssetHandler> handler);
    const std::vector<engine::Ref<BundleMapping>>& AllBundles() const { return allBundles; }
    BundleIncludeManifest* IncludedBundles() const { return includedBundles.Get(); }
    std::map<std::string, std::vector<std::string>>& AssetNames() { return assetNames; }
    // An entry per bundle that was opened, an empty one for a bundle that failed to open.
    std::map<std::string, engine::Ref<engine::AssetBundle>>& AssetBundles() { return assetBundles; }
    std::vector<std::string> LoadedBundles() const;
    // The union of the inclusive dependencies of the never-unloaded bundles, built on first use.
    const std::set<std::string>& NeverUnloaded();
    void ClearPersistentData() { allBundles.clear(); }
    std::string ToString() const { return "AssetManager Data"; }

    // Scene loads (polled once per frame through AssetManager's frame hook).
    const std::vector<std::shared_ptr<SceneLoadOperation>>& SceneLoadOperations() const { return sceneLoadOperations; }
    void AddSceneLoadOperation(const std::shared_ptr<SceneLoadOperation>& operation);
    void HandleSceneOperationComplete(SceneLoadOperation* operation);
    void Update();

    // Opens in flight whose bundle must be unloaded on arrival (an unload came first).
    std::set<std::string>& UnloadOnArrival() { return unloadOnArrival; }
    // Bundles being opened, once per request in flight.
    std::multiset<std::string>& Opening() { return opening; }

private:
    std::shared_ptr<IAssetHandler> assetHandler;
    bool neverUnloadedBuilt = false;
    std::set<std::string> neverUnloadedInternal;
    std::vector<std::shared_ptr<SceneLoadOperation>> sceneLoadOperations;
    std::vector<SceneLoadOperation*> completedSceneLoadOperations;
    std::map<std::string, std::vector<std::string>> assetNames;
    std::map<std::string, engine::Ref<engine::AssetBundle>> assetBundles;
    std::set<std::string> unloadOnArrival;
    std::multiset<std::string> opening;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore::Assets
