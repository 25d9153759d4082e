#pragma once

#include <string>
#include <vector>

#include "core/persistence/Storage.h"

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::Persistence {

// A table of texts kept inside a data record: `internalStorage` is the stored form, rebuilt into the live table
// after loading and written back from it before saving. Keys are compared exactly; the table keeps the order in
// which keys were first set.
class SerializableStorage final : public Storage {
public:
    struct InternalStorage {
        std::string key;
        std::string value;

        InternalStorage() = default;
        InternalStorage(std::string k, std::string v) : key(std::move(k)), value(std::move(v)) {}
        const std::string& Key() const { return key; }
        const std::string& Value() const { return value; }
        static void RegisterType(engine::TypeRegistry& registry);
    };

    SerializableStorage() = default;
    SerializableStorage(const SerializableStorage&) = default;
    SerializableStorage& operator=(const SerializableStorage&) = default;

    std::vector<std::string> GetKeys() const override;

    // Serialisation hooks: the table from the stored array (a later duplicate key replaces the earlier) and back.
    void OnAfterDeserialize();
    void OnBeforeSerialize();

    std::vector<InternalStorage> internalStorage;

protected:
    bool SetStringInternal(const std::string& key, const std::string& value) override;
    bool DeleteAllInternal() override;
    bool TryGetStringInternal(const std::string& key, std::string& value) const override;
    bool SetKeyStoreKey(const std::string&) override { return true; }
    bool UsesKeyRegistry() const override { return false; }

private:
    InternalStorage* Find(const std::string& key);

    std::vector<InternalStorage> internalLookup;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore::Persistence
