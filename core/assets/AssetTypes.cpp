/*
 * Passes the registry to the RegisterType of each asset data class and start-up initialiser, so
 * names and fields are declared beside the classes themselves.
 */
#include "core/assets/AssetTypes.h"

#include "core/assets/AssetInitialization.h"
#include "core/assets/AssetManagerData.h"
#include "core/assets/BundleIncludeManifest.h"
#include "core/assets/BundleMapping.h"
#include "core/assets/BundleReference.h"
#include "core/assets/SceneMapping.h"
#include "core/assets/StreamingAssetsHandlerSupplier.h"

namespace CorvaneCore::Assets {

void RegisterAssetTypes(engine::TypeRegistry& registry) {
    BundleMapping::RegisterType(registry);
    BundleIncludeManifest::RegisterType(registry);
    BundleReference::RegisterType(registry);

    SceneMapping::SceneMetaData::RegisterType(registry);
    SceneMapping::MetaDataStorage::RegisterType(registry);
    SceneMapping::RegisterType(registry);

    AssetManagerData::RegisterType(registry);

    // Start-up passes over a listed initialiser whose type name the registry does not know, so a
    // new one needs its line here.
    IAssetInitializer::RegisterType(registry);
    StreamingAssetsHandlerSupplier::RegisterType(registry);
    Platforms::Android::AndroidFileSystemInitializer::RegisterType(registry);
}

}  // namespace CorvaneCore::Assets
