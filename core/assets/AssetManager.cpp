/*
 * Opens, tracks and unloads asset bundles, and owns the asset system's state for one run.
 * Initialize starts the initialiser and hooks Update, which passes each frame on to the data
 * record. Loads and unloads of the same bundle meet in that record: Opening lists requests in
 * flight, and UnloadOnArrival marks bundles to drop when they arrive. Data may be null in any of
 * these methods, so each checks it. Reset clears everything, after which Initialize can run again.
 */
#include "core/assets/AssetManager.h"

#include "core/assets/AssetBundleGroupCreateRequest.h"
#include "core/assets/AssetLookup.h"
#include "core/assets/AssetManagerData.h"
#include "core/assets/AssetManagerInitializer.h"
#include "core/assets/BundleMapping.h"
#include "core/assets/SceneLoadOperation.h"
#include "core/persistence/ResourcesStorage.h"
#include "core/persistence/ValueStore.h"
#include "core/updater/Updater.h"
#include "engine/core/Logger.h"
#include "engine/core/ProcessState.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"

namespace CorvaneCore::Assets {
namespace {

std::unique_ptr<AssetManagerInitializer> g_initializer;
engine::Ref<AssetManagerData> g_data;
bool g_dataMissingReported = false;
int g_debugLogging = -1;  // -1 not read yet

// The run's state above starts afresh with every runtime once it has been used.
void TrackRunState() {
    // A local static is initialised once, so the callback is registered on the first call and
    // later calls do nothing.
    [[maybe_unused]] static const bool reset = engine::ProcessState::Register(&AssetManager::Reset);
}

}  // namespace

Utility::MulticastAction<BundleMapping*> AssetManager::onBundleMappingFailedToLoad;
Utility::MulticastAction<BundleMapping*> AssetManager::onBundleUnloaded;

void AssetManager::OnApplicationLaunch() { Initialize(); }

void AssetManager::Initialize() {
    TrackRunState();
    // A second call changes nothing, which keeps Update from being hooked twice.
    if (g_initializer) return;
    g_initializer = std::make_unique<AssetManagerInitializer>();
    // The pointer is set before this call, so code that runs inside it can already reach the
    // initialiser, and a nested Initialize returns at once.
    g_initializer->Initialize();
    // After the sequencer's own check, so the start scene's load is polled in the frame it is registered.
    Utility::Updater::AddUpdateEvent(&AssetManager::Update);
}

// False before Initialize as well as while its steps are still running.
bool AssetManager::IsInitialized() {
    return g_initializer && g_initializer->Step() == AssetManagerInitializer::InitializationStep::Done;
}

AssetManagerInitializer* AssetManager::Initializer() { return g_initializer.get(); }

// Looks the record up on first use. After a miss it returns null until Reset, even if the record
// appears later.
AssetManagerData* AssetManager::Data() {
    TrackRunState();
    if (!g_data) {
        // A miss is reported once and remembered: the frame hook asks every frame.
        if (g_dataMissingReported) return nullptr;
        g_data = AssetManagerData::GetInstance();
        if (!g_data) {
            g_dataMissingReported = true;
            engine::Logger::Error(std::string("[AssetManager] The data record \"") +
                                  AssetManagerData::DATA_RESOURCE_PATH +
                                  "\" does not exist: no start scene, bundles or bundle handler this run.");
        }
    }
    return g_data.Get();
}

bool AssetManager::DebugLogging() {
    TrackRunState();
    // The stored setting is read once, so a change to it shows only after Reset.
    if (g_debugLogging < 0) {
        Persistence::ValueStore<bool> store("AssetManager.Logging", false,
                                            Persistence::ResourcesStorage::GetStorage("Storage"));
        g_debugLogging = store.Value() ? 1 : 0;
    }
    return g_debugLogging == 1;
}

const std::string& AssetManager::AssetBundlesRuntimePath() {
    static const std::string path = "AssetBundles";
    return path;
}

void AssetManager::Update() {
    if (AssetManagerData* data = Data()) data->Update();
}

engine::Task<engine::Ref<engine::AssetBundle>> AssetManager::LoadBundleMappingAsync(BundleMapping* bundleMapping) {
    // The mapping may be gone when the await below returns, so the reference is tested again there
    // and the name is copied now.
    engine::Ref<BundleMapping> bundle(bundleMapping);
    if (!bundle) co_return engine::Ref<engine::AssetBundle>();
    const std::string name = bundle->fullName;
    AssetManagerData* data = Data();
    engine::Ref<engine::AssetBundle> opened;
    if (data) {
        data->UnloadOnArrival().erase(name);  // asked for again: keep it this time
        // One entry is added per request, so two loads of the same bundle count twice.
        data->Opening().insert(name);
    }
    if (!data || !data->AssetHandler()) {
        // Without a handler nothing could ever open it: fail it now instead of leaving its loads waiting.
        engine::Logger::Error("[AssetManager] No bundle handler is installed: bundle " + name + " cannot be opened.");
    } else {
        // An exception from the handler is treated as a failed open, so the bookkeeping below
        // still runs.
        try {
            opened = co_await data->AssetHandler()->LoadAssetBundle(bundle.Get());
        } catch (const std::exception& e) {
            engine::Logger::Error("[AssetManager] Opening bundle " + name + " failed: " + e.what());
        }
    }
    // Fetched again because the state may have been reset during the await.
    data = Data();
    if (data) {
        auto& opening = data->Opening();
        // Erases one entry, not all of that name. If two requests are in flight and the bundle is
        // unloaded, the first arrival leaves the other's entry, so the mark survives until the
        // second has been dropped too.
        if (auto it = opening.find(name); it != opening.end()) opening.erase(it);
        if (data->UnloadOnArrival().count(name)) {
            // Unloaded while it was opening: do not bring it back, for any request of that open. The bundle is
            // neither failed nor recorded, so a later load opens it again.
            if (!opening.count(name)) data->UnloadOnArrival().erase(name);
            // True also unloads the objects already loaded from the bundle.
            if (opened) opened->Unload(true);
            co_return engine::Ref<engine::AssetBundle>();
        }
    }
    // With the mapping gone, the caller still gets the bundle, but nothing is recorded.
    if (!bundle) co_return opened;
    if (!opened) {
        engine::Logger::Error("[AssetManager] Bundle " + name + " failed to load.");
        // Listeners are called before IsInvalid is set here.
        if (!onBundleMappingFailedToLoad.Empty()) onBundleMappingFailedToLoad.Invoke(bundle.Get());
        bundle->IsInvalid = true;
    }
    if (data) {
        // Names are stored only the first time and survive an unload. A failed open is recorded as
        // well, with an empty bundle reference.
        if (!data->AssetNames().count(name)) data->AssetNames()[name] = GetAllAssetNamesSafe(opened.Get());
        data->AssetBundles()[name] = opened;
    }
    co_return opened;
}

engine::Task<std::vector<engine::Ref<engine::AssetBundle>>> AssetManager::LoadBundleMappings(
    const std::vector<BundleMapping*>& bundleMappings) {
    std::vector<engine::Task<engine::Ref<engine::AssetBundle>>> tasks;
    // A null entry still gets a task, which yields an empty reference.
    for (BundleMapping* b : bundleMappings) tasks.push_back(LoadBundleMappingAsync(b));
    return engine::WhenAll(std::move(tasks));
}

std::shared_ptr<AssetBundleGroupCreateRequest> AssetManager::LoadBundleMappingsRequest(
    const std::vector<BundleMapping*>& bundles) {
    return std::make_shared<AssetBundleGroupCreateRequest>(bundles);
}

// Does one of three things: marks a bundle still opening, leaves alone one that is listed as never
// unloaded, or unloads it and forgets it.
void AssetManager::UnloadBundleMapping(BundleMapping* bundleMapping, bool unloadAllLoadedObjects) {
    if (!bundleMapping) return;
    AssetManagerData* data = Data();
    if (!bundleMapping->IsLoadedSelf()) {
        // An open still in flight: its bundle is unloaded when it arrives.
        if (data && data->Opening().count(bundleMapping->fullName))
            data->UnloadOnArrival().insert(bundleMapping->fullName);
        return;
    }
    if (!data || data->NeverUnloaded().count(bundleMapping->fullName)) return;
    if (engine::AssetBundle* bundle = bundleMapping->AssetBundle()) bundle->Unload(unloadAllLoadedObjects);
    data->AssetBundles().erase(bundleMapping->fullName);
    // Raised after the entry is erased, so listeners no longer find the bundle in AssetBundles.
    if (!onBundleUnloaded.Empty()) onBundleUnloaded.Invoke(bundleMapping);
}

BundleMapping* AssetManager::GetAssetBundle(const std::string& name) {
    AssetManagerData* data = Data();
    if (!data) return nullptr;
    // Only the requested name is lowered, so a match relies on fullName being lower case already.
    std::string lowered = ToLowerInvariant(name);
    for (const auto& b : data->AllBundles())
        if (b && b->fullName == lowered) return b.Get();
    return nullptr;
}

void AssetManager::RegisterSceneLoadOperation(const std::shared_ptr<SceneLoadOperation>& operation) {
    // Without a data record the operation is not registered.
    if (AssetManagerData* data = Data()) data->AddSceneLoadOperation(operation);
}

void AssetManager::Reset() {
    // Unhooked first, so no frame update reaches state that is being cleared. The listeners are
    // dropped below too, since the static events would otherwise carry them into the next run.
    Utility::Updater::RemoveUpdateEvent(&AssetManager::Update);
    g_initializer.reset();  // its destructor unhooks its own check
    g_data.Reset();
    g_dataMissingReported = false;
    g_debugLogging = -1;
    onBundleMappingFailedToLoad.Clear();
    onBundleUnloaded.Clear();
    AssetLookup::Reset();
}

}  // namespace CorvaneCore::Assets
