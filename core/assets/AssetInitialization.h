#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Task.h"

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::Assets {

class AssetManagerData;
class IAssetInitializer;

// What one start-up initialiser reports; every initialiser names itself.
struct AssetInitializationResult {
    enum class AssetResultCode { Ignore = 0, Failure = 1, Success = 2 };

    IAssetInitializer* initializer = nullptr;
    std::string message;
    AssetResultCode status = AssetResultCode::Ignore;

    AssetInitializationResult() = default;
    AssetInitializationResult(IAssetInitializer* initializer, std::string message, AssetResultCode status)
        : initializer(initializer), message(std::move(message)), status(status) {}
    AssetInitializationResult(IAssetInitializer* initializer, AssetResultCode status)
        : initializer(initializer), status(status) {}
};

// One start-up step of the asset system. `data` may be null when "AssetManager/Data" does not exist.
class IAssetInitializer {
public:
    virtual ~IAssetInitializer() = default;
    virtual engine::Task<AssetInitializationResult> Initialize(AssetManagerData* data) = 0;
    static void RegisterType(engine::TypeRegistry& registry);
};

// One entry of the initialiser list. Types are looked up in the type registry only: a name it does not know, or
// one of a type that is no initialiser, names nothing.
struct SerializedAssetInitializer {
    bool enabled = false;
    std::string assemblyQualifiedTypeName;

    bool Enabled() const { return enabled; }
    const std::string& AssemblyQualifiedTypeName() const { return assemblyQualifiedTypeName; }
    // Whether the registry holds an initialiser type of that name.
    bool HasType() const;
    // A new instance, or null (with no error) when there is no such initialiser type.
    std::unique_ptr<IAssetInitializer> CreateInstance() const;
};

// The initialiser list resource "AssetManager/AssetInitializerLoadOrder".
class AssetInitializerLoadOrder {
public:
    static constexpr const char* RESOURCE_PATH = "AssetManager/AssetInitializerLoadOrder";

    std::vector<SerializedAssetInitializer> initializers;
    const std::vector<SerializedAssetInitializer>& Initializers() const { return initializers; }

    // Reads JSON {"initializers": [{"enabled", "assemblyQualifiedTypeName"}]}: unknown keys are ignored, missing
    // keys keep their defaults. False with an error text when it is not such a JSON object.
    static bool FromText(const std::string& text, AssetInitializerLoadOrder& out, std::string& error);
    // The resource; false with an error text when it is missing or broken.
    static bool FromResources(AssetInitializerLoadOrder& out, std::string& error);
};

}  // namespace CorvaneCore::Assets
