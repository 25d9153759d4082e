#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::Persistence {

// A key/value store of texts with typed reads. Stores that do not know their own keys keep a registry of the keys
// written under KEY_STORE_KEY: "___" + key for each, in the order they were first written.
class Storage {
public:
    static constexpr std::string_view KEY_STORE_KEY = "__KEYS";
    static constexpr std::string_view KEY_STORE_DELIMITER = "___";

    virtual ~Storage() = default;

    virtual bool Initialize() { return true; }
    // The keys written so far (from the registry, or from the store itself).
    virtual std::vector<std::string> GetKeys() const;

    // Stores a text and registers its key. A key the registry could not list back intact (one holding "___", or
    // beginning or ending with "_") is refused with an error line in stores that keep the registry.
    bool SetString(const std::string& key, const std::string& value);
    bool DeleteAll() { return DeleteAllInternal(); }
    bool TryGetString(const std::string& key, std::string& value) const { return TryGetStringInternal(key, value); }
    std::string GetString(const std::string& key, const std::string& defaultValue) const;
    // Invariant decimal whole number of 32 bits, blanks and a sign allowed; 0 on failure.
    bool TryGetInt(const std::string& key, int32_t& value) const;
    // Invariant 32-bit float; 0 on failure.
    bool TryGetFloat(const std::string& key, float& value) const;
    // Through TryGetInt: any number but 0 is true ("true" as a text is not a boolean).
    bool TryGetBool(const std::string& key, bool& value) const;

protected:
    Storage() = default;
    Storage(const Storage&) = default;
    Storage& operator=(const Storage&) = default;

    virtual bool SetStringInternal(const std::string& key, const std::string& value) = 0;
    virtual bool DeleteAllInternal() = 0;
    virtual bool TryGetStringInternal(const std::string& key, std::string& value) const = 0;
    // Registers a key after it was written; always true in the base.
    virtual bool SetKeyStoreKey(const std::string& key);
    // False for stores that list their own keys (they accept any key).
    virtual bool UsesKeyRegistry() const { return true; }

    static bool IsRegistrableKey(std::string_view key);

public:
    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore::Persistence
