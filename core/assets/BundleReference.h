#pragma once

#include <string>

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::Assets {

// A reference to a bundled asset by its GUID.
struct BundleReference {
    std::string assetGUID;
    // The asset's path from the asset lookup; "" when the GUID is unknown.
    std::string Path() const;
    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore::Assets
