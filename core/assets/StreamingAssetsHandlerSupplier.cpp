/*
 * Provides two start-up steps for the asset system, one that puts a bundle handler into the data
 * record and one that initializes the engine's streaming assets. Both do their work during the
 * call and return a task that already holds the result, so nothing is left running afterwards.
 */
#include "core/assets/StreamingAssetsHandlerSupplier.h"

#include <memory>

#include "core/assets/AssetManagerData.h"
#include "core/assets/StreamingAssetsAssetHandler.h"
#include "engine/bundles/StreamingAssets.h"
#include "engine/registry/TypeBuilder.h"

namespace CorvaneCore::Assets {

using Code = AssetInitializationResult::AssetResultCode;

engine::Task<AssetInitializationResult> StreamingAssetsHandlerSupplier::Initialize(AssetManagerData* data) {
    if (!data)
        return engine::Task<AssetInitializationResult>::FromResult(AssetInitializationResult(
            this, "there is no asset-system data record to install the bundle handler in", Code::Failure));
    // A handler set earlier is kept, so a different one can be chosen by installing it before this
    // step runs.
    if (data->AssetHandler())
        return engine::Task<AssetInitializationResult>::FromResult(AssetInitializationResult(this, Code::Ignore));
    // The handler receives the record it is stored in, because it looks there for bundles that are
    // already open.
    bool installed = data->SetAssetHandler(std::make_shared<StreamingAssetsAssetHandler>(data));
    return engine::Task<AssetInitializationResult>::FromResult(
        installed ? AssetInitializationResult(this, Code::Success)
                  : AssetInitializationResult(this, "the bundle handler could not be installed", Code::Failure));
}

}  // namespace CorvaneCore::Assets

namespace CorvaneCore::Platforms::Android {

// The data record is not used, so unlike the supplier above this step also succeeds with null.
engine::Task<Assets::AssetInitializationResult> AndroidFileSystemInitializer::Initialize(Assets::AssetManagerData*) {
    engine::StreamingAssets::Initialize();
    return engine::Task<Assets::AssetInitializationResult>::FromResult(
        Assets::AssetInitializationResult(this, Assets::AssetInitializationResult::AssetResultCode::Success));
}

void AndroidFileSystemInitializer::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<AndroidFileSystemInitializer, Object>(AndroidFileSystemInitializer::QUALIFIED_NAME)
        .Implements<IAssetInitializer>();
}

}  // namespace CorvaneCore::Platforms::Android

// The interface is declared separately from the Object base because the class inherits from both.
void CorvaneCore::Assets::StreamingAssetsHandlerSupplier::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<StreamingAssetsHandlerSupplier, Object>(StreamingAssetsHandlerSupplier::QUALIFIED_NAME)
        .Implements<IAssetInitializer>();
}
