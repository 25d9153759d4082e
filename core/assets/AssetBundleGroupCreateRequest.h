#pragma once

#include <vector>

#include "core/async/AsyncResult.h"
#include "engine/core/Object.h"

namespace CorvaneCore::Assets {

class BundleMapping;

// Opens a group of bundles with everything they depend on; complete once every one is loaded (or invalid).
class AssetBundleGroupCreateRequest : public Async::AsyncResult {
public:
    explicit AssetBundleGroupCreateRequest(const std::vector<BundleMapping*>& bundles);

    std::vector<engine::Ref<BundleMapping>> result;

    bool IsCompleted() const override;
    // Never block: callers poll IsCompleted.
    bool WaitOne() override { return true; }
    bool WaitOne(int) override { return true; }
    bool WaitOne(int, bool) override { return true; }
};

}  // namespace CorvaneCore::Assets
