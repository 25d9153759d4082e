#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/events/MulticastAction.h"
#include "engine/bundles/AssetBundle.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"

namespace CorvaneCore::Assets {

class AssetBundleGroupCreateRequest;
class AssetManagerData;
class AssetManagerInitializer;
class BundleMapping;
class SceneLoadOperation;

// The asset system: its launch hook and start-up, its data record, bundles and scene loads.
class AssetManager {
public:
    using BundleHandler = Utility::MulticastAction<BundleMapping*>::Handler;

    // The launch hook: runs the start-up initialisers before the first scene loads. A second call does nothing.
    static void OnApplicationLaunch();
    static bool IsInitialized();
    static AssetManagerInitializer* Initializer();
    // "AssetManager/Data", loaded on first use; null when it does not exist (reported once, not retried).
    static AssetManagerData* Data();
    // The logging switch: the value "AssetManager.Logging" of the resources storage "Storage" (a text resource
    // holding a non-zero whole number switches it on), read once per run.
    static bool DebugLogging();

    static const std::string& AssetBundlesRuntimePath();
    static bool AssetBundleSimulationMode() { return false; }

    // Opens one bundle through the installed handler and records it. Without a handler, or when the open fails,
    // the bundle is reported, flagged invalid and recorded as failed, so nothing waits for it for ever.
    static engine::Task<engine::Ref<engine::AssetBundle>> LoadBundleMappingAsync(BundleMapping* bundleMapping);
    static engine::Task<std::vector<engine::Ref<engine::AssetBundle>>> LoadBundleMappings(
        const std::vector<BundleMapping*>& bundleMappings);
    static std::shared_ptr<AssetBundleGroupCreateRequest> LoadBundleMappingsRequest(
        const std::vector<BundleMapping*>& bundles);
    static void UnloadBundleMapping(BundleMapping* bundleMapping, bool unloadAllLoadedObjects);
    // The bundle of `AllBundles` whose name equals `name` in lower case.
    static BundleMapping* GetAssetBundle(const std::string& name);

    template <class T>
    static std::vector<T*> LoadAllAssetsSafe(engine::AssetBundle* bundle) {
        return bundle ? bundle->template LoadAllAssets<T>() : std::vector<T*>{};
    }
    template <class T>
    static T* LoadAssetSafe(engine::AssetBundle* bundle, const std::string& name) {
        return bundle ? bundle->template LoadAsset<T>(name) : nullptr;
    }
    static std::vector<std::string> GetAllAssetNamesSafe(engine::AssetBundle* bundle) {
        return bundle ? bundle->GetAllAssetNames() : std::vector<std::string>{};
    }

    static void AddOnBundleMappingFailedToLoad(const BundleHandler& handler) {
        onBundleMappingFailedToLoad.Add(handler);
    }
    // Safe from any thread; false when the handler was not added.
    static bool RemoveOnBundleMappingFailedToLoad(const BundleHandler& handler) {
        return onBundleMappingFailedToLoad.Remove(handler);
    }
    static void AddOnBundleUnloaded(const BundleHandler& handler) { onBundleUnloaded.Add(handler); }
    static bool RemoveOnBundleUnloaded(const BundleHandler& handler) { return onBundleUnloaded.Remove(handler); }

    static void RegisterSceneLoadOperation(const std::shared_ptr<SceneLoadOperation>& operation);

    // Forgets the run's state: sequencer, data, logging switch, events and frame hooks (a new runtime, tests).
    static void Reset();

private:
    static void Initialize();
    static void Update();

    static Utility::MulticastAction<BundleMapping*> onBundleMappingFailedToLoad;
    static Utility::MulticastAction<BundleMapping*> onBundleUnloaded;
};

}  // namespace CorvaneCore::Assets
