/*
 * Handles the run-time side of the asset data record: finding it in the resources, fixing the
 * handler once start-up is over, and keeping scene loads alive while they run. A scene load enters
 * through AddSceneLoadOperation, is polled by Update, and reports its end to
 * HandleSceneOperationComplete, which only notes it. The next Update drops it, so a completion
 * does not change the list of running loads from inside a poll.
 */
#include "core/assets/AssetManagerData.h"

#include <algorithm>

#include "core/assets/AssetManager.h"
#include "core/assets/BundleMapping.h"
#include "core/assets/SceneLoadOperation.h"
#include "engine/core/Logger.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/resources/Resources.h"

namespace CorvaneCore::Assets {

AssetManagerData* AssetManagerData::GetInstance() {
    return engine::Resources::Load<AssetManagerData>(DATA_RESOURCE_PATH);
}

bool AssetManagerData::SetAssetHandler(std::shared_ptr<IAssetHandler> handler) {
    if (AssetManager::IsInitialized()) {
        engine::Logger::Error("AssetHandler cannot be changed after initialization is complete");
        return false;
    }
    assetHandler = std::move(handler);
    return true;
}

std::vector<std::string> AssetManagerData::LoadedBundles() const {
    std::vector<std::string> names;
    // These are the keys of the table, so a bundle recorded with an empty entry after a failed
    // open is listed too.
    for (const auto& [name, bundle] : assetBundles) names.push_back(name);
    return names;
}

const std::set<std::string>& AssetManagerData::NeverUnloaded() {
    if (!neverUnloadedBuilt) {
        // A flag, not an empty set, marks the work as done, so an empty result is kept as well;
        // later changes to neverUnloadedBundles are not picked up.
        neverUnloadedBuilt = true;
        for (const auto& b : neverUnloadedBundles)
            if (b)
                for (const auto& d : b->inclusiveDependencies)
                    if (d) neverUnloadedInternal.insert(d->fullName);
    }
    return neverUnloadedInternal;
}

void AssetManagerData::AddSceneLoadOperation(const std::shared_ptr<SceneLoadOperation>& operation) {
    if (!operation) return;
    sceneLoadOperations.push_back(operation);
    operation->AddOnOperationComplete(
        SceneLoadOperation::Handler(this, &AssetManagerData::HandleSceneOperationComplete));
}

void AssetManagerData::HandleSceneOperationComplete(SceneLoadOperation* operation) {
    completedSceneLoadOperations.push_back(operation);
}

void AssetManagerData::Update() {
    // The noted pointers are raw and rely on sceneLoadOperations to keep their operations alive,
    // so they are cleared as soon as the owning entries are erased.
    for (SceneLoadOperation* done : completedSceneLoadOperations)
        std::erase_if(sceneLoadOperations, [done](const auto& op) { return op.get() == done; });
    completedSceneLoadOperations.clear();
    // Operations registered during this walk are first polled at the next frame.
    auto polled = sceneLoadOperations;
    for (auto& op : polled) op->Update();
}

void AssetManagerData::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<AssetManagerData, ScriptableAsset>("AssetManagerData")
        .Field("applicationStartTarget", &AssetManagerData::applicationStartTarget)
        .Field("allBundles", &AssetManagerData::allBundles)
        .Field("neverUnloadedBundles", &AssetManagerData::neverUnloadedBundles)
        .Field("includedBundles", &AssetManagerData::includedBundles);
}

}  // namespace CorvaneCore::Assets
