#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "core/assets/BundleMapping.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/resources/ScriptableAsset.h"

namespace CorvaneCore::Assets {

class BundleMapping;
class SceneLoadOperation;
enum class LoadMode;

// A scene the asset system knows: its engine name, the bundle holding its content and typed metadata.
class SceneMapping : public engine::ScriptableAsset {
public:
    // A metadata value: the conversion results of stored entries (8-, 16- and 32-bit integers come back as int,
    // 64-bit ones as long long, a character as a one-character text).
    using Value = std::variant<bool, int, long long, float, double, std::string>;

    // One stored entry; the type names are "bool", "char", "string", "int8", "uint8", "int16", "uint16",
    // "int32", "uint32", "int64", "uint64", "float", "double". Numbers are written and read in invariant form.
    struct SceneMetaData {
        std::string name;
        std::string assemblyQualifiedType;
        std::string value;

        SceneMetaData() = default;
        SceneMetaData(std::string name, const Value& data);
        // False (with the error text) for an unknown type or a value that does not parse as it.
        bool ToObject(Value& out, std::string& error) const;
        static bool IsKnownType(const std::string& typeName);
    };

    // Keys compare ignoring case. `data` is the stored form; the table is rebuilt from it on first use.
    struct MetaDataStorage {
        static constexpr const char* VALUE_NULL_MESSAGE = "The value of key \"{0}\" is null";
        static constexpr const char* SERIALIZATION_FAIL_MESSAGE = "Failed to serialize the type of {0} for key \"{1}\"";
        static constexpr const char* KEY_NOT_FOUND_MESSAGE = "The key \"{0}\" does not exist in SceneMapping metadata";

        std::vector<SceneMetaData> data;

        // Throws std::invalid_argument with KEY_NOT_FOUND_MESSAGE for an absent key.
        const Value& GetValue(const std::string& key);
        bool TryGetValue(const std::string& key, Value& out);
        void SetValue(const std::string& key, const Value& value);
        bool ContainsKey(const std::string& key);
        // The stored form of the table, for a tool that writes the asset back.
        void OnBeforeSerialize();
        // Rebuilds the table from `data`: an entry that cannot be converted is logged and skipped.
        void OnAfterDeserialize();

    private:
        struct Caseless {
            bool operator()(const std::string& a, const std::string& b) const;
        };
        void EnsureLookup();
        bool built = false;
        std::vector<std::string> order;  // insertion order, for writing back
        std::map<std::string, Value, Caseless> lookup;
    };

    MetaDataStorage metaDataStorage;
    engine::Ref<BundleMapping> owner;
    std::string sceneName;

    SceneMapping() = default;
    SceneMapping(std::string name, BundleMapping* owner);

    const std::string& Name() const { return sceneName; }
    void SetName(std::string value) { sceneName = std::move(value); }
    BundleMapping* Owner() const { return owner.Get(); }
    void SetOwner(BundleMapping* value) { owner = value; }
    MetaDataStorage& MetaData() { return metaDataStorage; }
    const Value& operator[](const std::string& key) { return metaDataStorage.GetValue(key); }

    bool AssetsLoaded() const;
    engine::Scene* Scene() const;
    bool IsLoaded() const { return Scene() != nullptr; }
    bool IsActive() const;

    std::shared_ptr<class AssetBundleGroupCreateRequest> LoadAssetsAsync();
    // A new registered operation, activation not allowed.
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(engine::LoadSceneMode loadSceneMode);
    // Logs each dependency that is not loaded or failed to load, then starts the engine's load anyway: Async
    // returns its request (null for an unknown scene), Blocking loads at the end of the frame and returns null.
    std::shared_ptr<engine::AsyncOperation> LoadSceneOperation(engine::LoadSceneMode loadSceneMode, LoadMode loadMode);
    std::shared_ptr<engine::AsyncOperation> UnloadSceneAsync();

    bool Equals(const SceneMapping* other) const { return other && other->sceneName == sceneName; }
    std::string ToString() const { return name; }
};

}  // namespace CorvaneCore::Assets
