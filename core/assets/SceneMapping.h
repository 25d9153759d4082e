#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/assets/BundleMapping.h"
#include "core/persistence/BoxedValue.h"
#include "core/persistence/InvariantText.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/registry/TypeInfo.h"
#include "engine/resources/ScriptableAsset.h"

namespace CorvaneCore::Assets {

class BundleMapping;
class SceneLoadOperation;
enum class LoadMode;

// A scene the asset system knows: its engine name, the bundle holding its content and typed metadata.
class SceneMapping : public engine::ScriptableAsset {
public:
    // A metadata value, as build metadata converts it: bool, int32_t (8- to 32-bit integers), int64_t (64-bit
    // ones), float, double, std::string (a character as a one-character text) or a registered record.
    using Value = Persistence::BoxedValue;

    // One stored entry. Type names are build metadata's: "bool", "char", "string", "int8" ... "uint64",
    // "float32", "float64", or a registered record's qualified name with the record as JSON; numbers invariant.
    struct SceneMetaData {
        std::string name;
        std::string assemblyQualifiedType;
        std::string value;

        SceneMetaData() = default;
        // The entry of a value SetValue accepted.
        SceneMetaData(std::string name, const Value& data);
        // The named type; null when the registry has none of that name.
        const engine::TypeInfo* Type() const;
        // False (with the error text) for an unknown type or a value that does not convert to it.
        bool ToObject(Value& out, std::string& error) const;
        static bool IsValueTypeOrPrimitive(const engine::TypeInfo* type);
        static void RegisterType(engine::TypeRegistry& registry);
    };

    // Keys compare ignoring case. `data` is the stored form: the table is built from it after loading, and
    // written back to it before saving.
    struct MetaDataStorage {
        static constexpr const char* VALUE_NULL_MESSAGE = "The value of key \"{0}\" is null";
        static constexpr const char* SERIALIZATION_FAIL_MESSAGE = "Failed to serialize the type of {0} for key \"{1}\"";
        static constexpr const char* KEY_NOT_FOUND_MESSAGE = "The key \"{0}\" does not exist in SceneMapping metadata";

        std::vector<SceneMetaData> data;

        // Throws std::invalid_argument with KEY_NOT_FOUND_MESSAGE for an absent key.
        const Value& GetValue(const std::string& key);
        bool TryGetValue(const std::string& key, Value& out);
        // Stores a value of a built-in kind or a registered record. Throws std::invalid_argument with
        // VALUE_NULL_MESSAGE for an empty value, and with SERIALIZATION_FAIL_MESSAGE for a type the registry does
        // not know or a record with nothing to write (its JSON is "{}").
        void SetValue(const std::string& key, const Value& value);
        template <class T>
        void SetValue(const std::string& key, const T& value) {
            SetValue(key, MakeValue(value));
        }
        bool ContainsKey(const std::string& key);
        // Writes the table back to `data` (nothing when the table was never built).
        void OnBeforeSerialize();
        // Rebuilds the table from `data`: an entry that cannot be converted is logged and skipped.
        void OnAfterDeserialize();

        // A value of a built-in kind with its invariant text, or a record.
        static Value MakeValue(bool v) { return Value::Of(v, Persistence::InvariantText::FormatBool(v)); }
        static Value MakeValue(int32_t v) { return Value::Of(v, std::to_string(v)); }
        static Value MakeValue(long long v) { return Value::Of(static_cast<int64_t>(v), std::to_string(v)); }
        static Value MakeValue(long v) { return Value::Of(static_cast<int64_t>(v), std::to_string(v)); }
        static Value MakeValue(float v) { return Value::Of(v, Persistence::InvariantText::FormatFloat(v)); }
        static Value MakeValue(double v) { return Value::Of(v, Persistence::InvariantText::FormatDouble(v)); }
        static Value MakeValue(const std::string& v) { return Value::Of(v, v); }
        static Value MakeValue(const char* v) { return Value::Of(std::string(v), std::string(v)); }
        static Value MakeValue(const Value& v) { return v; }
        template <class T>
        static Value MakeValue(const T& record) {
            const engine::TypeInfo* type = engine::TypeRegistry::Get().Find(typeid(T));
            return Value::Of(record, type ? type->name : std::string());
        }

    private:
        struct Caseless {
            bool operator()(const std::string& a, const std::string& b) const;
        };
        void EnsureLookup();
        bool built = false;
        std::vector<std::string> order;  // insertion order, for writing back
        std::map<std::string, Value, Caseless> lookup;

    public:
        static void RegisterType(engine::TypeRegistry& registry);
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
    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore::Assets
