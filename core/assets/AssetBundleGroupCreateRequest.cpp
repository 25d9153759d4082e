/*
 * Starts loading a group of bundles on construction and answers polls by checking each one.
 */
#include "core/assets/AssetBundleGroupCreateRequest.h"

#include "core/assets/BundleMapping.h"

namespace CorvaneCore::Assets {

AssetBundleGroupCreateRequest::AssetBundleGroupCreateRequest(const std::vector<BundleMapping*>& bundles) {
    for (BundleMapping* b : bundles) result.emplace_back(b);
    for (BundleMapping* b : bundles)
        if (b) b->LoadAll();
}

// Null entries are skipped, so an empty group is complete at once.
bool AssetBundleGroupCreateRequest::IsCompleted() const {
    for (const auto& b : result)
        if (b && !b->IsLoaded()) return false;
    return true;
}

}  // namespace CorvaneCore::Assets
