#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/assets/IAssetHandler.h"
#include "engine/bundles/StreamingAssets.h"

namespace CorvaneCore::Assets {

class AssetManagerData;

// Opens bundle files from the streaming folder; concurrent requests for one bundle share a single open.
class StreamingAssetsAssetHandler : public IAssetHandler {
public:
    explicit StreamingAssetsAssetHandler(AssetManagerData* data);

    engine::Task<engine::Ref<engine::AssetBundle>> LoadAssetBundle(BundleMapping* bundleMapping) override;
    virtual std::shared_ptr<engine::AssetBundleCreateRequest> LoadFromFileAsync(const std::string& path, uint32_t crc);

    bool IsOpening(const std::string& bundleName) const { return loadingOperations->count(bundleName) > 0; }

private:
    // One open in flight. Waiters await the signal and read the bundle from here: an awaited task hands its
    // value to one waiter only.
    struct Pending {
        engine::TaskCompletionSource<void> done;
        engine::Ref<engine::AssetBundle> bundle;
    };
    using Table = std::map<std::string, std::shared_ptr<Pending>>;
    engine::Ref<AssetManagerData> data;
    std::shared_ptr<Table> loadingOperations = std::make_shared<Table>();
};

}  // namespace CorvaneCore::Assets
