#include "core/assets/AssetTypes.h"

#include "core/assets/AssetInitialization.h"
#include "core/assets/AssetManagerData.h"
#include "core/assets/BundleIncludeManifest.h"
#include "core/assets/BundleMapping.h"
#include "core/assets/SceneMapping.h"
#include "core/assets/StreamingAssetsHandlerSupplier.h"
#include "engine/registry/TypeRegistry.h"

namespace CorvaneCore::Assets {

void RegisterAssetTypes(engine::TypeRegistry& registry) {
    using engine::Object;
    using engine::ScriptableAsset;

    registry.Register<BundleMapping, ScriptableAsset>("BundleMapping")
        .Field("fullName", &BundleMapping::fullName)
        .Field("inclusiveDependencies", &BundleMapping::inclusiveDependencies)
        .Field("dependants", &BundleMapping::dependants)
        .Field("compressBundle", &BundleMapping::compressBundle)
        .Field("runtimePath", &BundleMapping::runtimePath)
        .Field("cloudPath", &BundleMapping::cloudPath);
    registry.Register<BundleIncludeManifest, ScriptableAsset>("BundleIncludeManifest")
        .Field("includedInBuild", &BundleIncludeManifest::includedInBuild);
    registry.Register<BundleReference>("BundleReference").Field("assetGUID", &BundleReference::assetGUID);

    registry.Register<SceneMapping::SceneMetaData>("SceneMapping.SceneMetaData")
        .Field("name", &SceneMapping::SceneMetaData::name)
        .Field("assemblyQualifiedType", &SceneMapping::SceneMetaData::assemblyQualifiedType)
        .Field("value", &SceneMapping::SceneMetaData::value);
    registry.Register<SceneMapping::MetaDataStorage>("SceneMapping.MetaDataStorage")
        .Field("data", &SceneMapping::MetaDataStorage::data)
        .AfterLoad(&SceneMapping::MetaDataStorage::OnAfterDeserialize)
        .BeforeSave(&SceneMapping::MetaDataStorage::OnBeforeSerialize);
    registry.Register<SceneMapping, ScriptableAsset>("SceneMapping")
        .Field("metaDataStorage", &SceneMapping::metaDataStorage)
        .Field("owner", &SceneMapping::owner)
        .Field("sceneName", &SceneMapping::sceneName);

    registry.Register<AssetManagerData, ScriptableAsset>("AssetManagerData")
        .Field("applicationStartTarget", &AssetManagerData::applicationStartTarget)
        .Field("allBundles", &AssetManagerData::allBundles)
        .Field("neverUnloadedBundles", &AssetManagerData::neverUnloadedBundles)
        .Field("includedBundles", &AssetManagerData::includedBundles);

    // The initialiser list names these by qualified name; only registered initialisers can ever be made.
    registry.Register<IAssetInitializer>("IAssetInitializer");
    registry.Register<StreamingAssetsHandlerSupplier, Object>(StreamingAssetsHandlerSupplier::QUALIFIED_NAME)
        .Implements<IAssetInitializer>();
    registry.Register<Platforms::Android::AndroidFileSystemInitializer, Object>(
        Platforms::Android::AndroidFileSystemInitializer::QUALIFIED_NAME)
        .Implements<IAssetInitializer>();
}

}  // namespace CorvaneCore::Assets
