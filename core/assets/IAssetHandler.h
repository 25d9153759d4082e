#pragma once

#include "engine/bundles/AssetBundle.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"

namespace CorvaneCore::Assets {

class BundleMapping;

// Opens bundle files for the asset system; the task's bundle is empty when the file cannot be opened.
class IAssetHandler {
public:
    virtual ~IAssetHandler() = default;
    virtual engine::Task<engine::Ref<engine::AssetBundle>> LoadAssetBundle(BundleMapping* bundleMapping) = 0;
};

}  // namespace CorvaneCore::Assets
