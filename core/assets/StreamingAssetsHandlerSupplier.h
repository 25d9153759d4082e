#pragma once

#include "core/assets/AssetInitialization.h"
#include "engine/core/Object.h"

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::Assets {

// Installs the streaming-assets bundle handler when none is set: Success when it installed one, Ignore when one
// was set; Failure (with the reason) without a data record.
class StreamingAssetsHandlerSupplier final : public engine::Object, public IAssetInitializer {
public:
    static constexpr const char* QUALIFIED_NAME = "CorvaneCore.Assets.StreamingAssetsHandlerSupplier, CorvaneCore";
    engine::Task<AssetInitializationResult> Initialize(AssetManagerData* data) override;
    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore::Assets

namespace CorvaneCore::Platforms::Android {

// Indexes the application package's streaming assets once (on this desktop build: the streaming folder).
class AndroidFileSystemInitializer final : public engine::Object, public Assets::IAssetInitializer {
public:
    static constexpr const char* QUALIFIED_NAME = "CorvaneCore.Platforms.Android.AndroidFileSystemInitializer, Ulorra";
    engine::Task<Assets::AssetInitializationResult> Initialize(Assets::AssetManagerData* data) override;
    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore::Platforms::Android
