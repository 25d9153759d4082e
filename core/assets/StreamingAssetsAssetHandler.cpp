/*
 * Opens a bundle once, however many callers ask for it while the open is running. A request looks
 * first among the opens in flight, then among the bundles in the data record, and starts an open
 * only when both miss. The first caller and the later ones then wait on the same Pending, which
 * the completion callback fills.
 */
#include "core/assets/StreamingAssetsAssetHandler.h"

#include "core/assets/AssetManagerData.h"
#include "core/assets/BundleMapping.h"

namespace CorvaneCore::Assets {

StreamingAssetsAssetHandler::StreamingAssetsAssetHandler(AssetManagerData* data) : data(data) {}

std::shared_ptr<engine::AssetBundleCreateRequest> StreamingAssetsAssetHandler::LoadFromFileAsync(
    const std::string& path, uint32_t crc) {
    return engine::StreamingAssets::OpenBundleAsync(path, crc);
}

engine::Task<engine::Ref<engine::AssetBundle>> StreamingAssetsAssetHandler::LoadAssetBundle(
    BundleMapping* bundleMapping) {
    if (!bundleMapping) co_return engine::Ref<engine::AssetBundle>();
    const std::string key = bundleMapping->Name();
    // A second request for a bundle being opened shares the first open.
    if (auto it = loadingOperations->find(key); it != loadingOperations->end()) {
        std::shared_ptr<Pending> pending = it->second;
        co_await pending->done.GetTask();
        co_return pending->bundle;
    }
    if (AssetManagerData* d = data.Get()) {
        if (auto it = d->AssetBundles().find(key); it != d->AssetBundles().end()) co_return it->second;
    }
    auto pending = std::make_shared<Pending>();
    (*loadingOperations)[key] = pending;
    auto request = LoadFromFileAsync(bundleMapping->Path(), 0);
    // The callback can run after the handler is gone; the weak pointer lets it skip the table and
    // still wake the waiters.
    std::weak_ptr<Table> table = loadingOperations;
    request->completed += engine::Delegate<engine::AsyncOperation*>::Callable(
        // The request is passed in, not captured: a request holding itself would never be freed.
        [table, key, pending](engine::AsyncOperation* done) {
            // The bundle must be set before the signal, since waiters read it on resuming. The
            // entry is erased whether or not the open succeeded, so a later request after a
            // failure tries again.
            if (auto t = table.lock()) t->erase(key);
            pending->bundle = static_cast<engine::AssetBundleCreateRequest*>(done)->assetBundle;
            pending->done.TrySetResult();
        });
    co_await pending->done.GetTask();
    co_return pending->bundle;
}

}  // namespace CorvaneCore::Assets
