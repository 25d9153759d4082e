#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/resources/ScriptableAsset.h"

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::Assets {

class BundleMapping;

// The bundles shipped with the build.
class BundleIncludeManifest : public engine::ScriptableAsset {
public:
    std::vector<engine::Ref<BundleMapping>> includedInBuild;

    const std::vector<engine::Ref<BundleMapping>>& IncludedInBuild() const { return includedInBuild; }
    // By the bundle's name.
    bool Includes(const BundleMapping* bundleMapping) const;
    // Whether a listed bundle's path names the same file: both are taken relative to the streaming folder,
    // normalised and compared exactly (the file system's case rules, not the working directory, decide).
    bool Includes(const std::string& assetBundlePath) const;
    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore::Assets
