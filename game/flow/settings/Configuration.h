#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "game/flow/saves/IDataFormatter.h"

// The player's settings: typed values under string keys, or under an enumeration value whose registered name is
// the key. Failures are logged with the store's name and reported as false; nothing is thrown to callers.
class Configuration {
public:
    explicit Configuration(std::unique_ptr<IDataFormatter> formatter) : formatter(std::move(formatter)) {}
    virtual ~Configuration() = default;

    // Base forms keep every value as text; a store with native kinds overrides them.
    virtual bool SetInt(const std::string& key, int32_t value);
    virtual bool SetBool(const std::string& key, bool value);
    virtual bool TryGetInt(const std::string& key, int32_t& value);
    // Any non-zero int reads as true.
    virtual bool TryGetBool(const std::string& key, bool& value);
    virtual std::string Name() const = 0;
    virtual std::string Version() const = 0;
    virtual bool TryGetString(const std::string& key, std::string& value) = 0;
    virtual bool SetString(const std::string& key, const std::string& value) = 0;
    virtual bool Initialize() = 0;
    // Writes the settings to disk.
    virtual bool Save() = 0;
    virtual bool HasKey(const std::string& key) = 0;

    std::string GetString(const std::string& key, const std::string& defaultValue);
    int32_t GetInt(const std::string& key, int32_t defaultValue);
    bool GetBool(const std::string& key, bool defaultValue);

    template <class E>
    requires std::is_enum_v<E>
    bool SetInt(E key, int32_t value) {
        std::string name;
        return EnumKey(typeid(E), static_cast<int>(key), name) && SetInt(name, value);
    }
    template <class E>
    requires std::is_enum_v<E>
    bool SetBool(E key, bool value) {
        std::string name;
        return EnumKey(typeid(E), static_cast<int>(key), name) && SetBool(name, value);
    }
    template <class E>
    requires std::is_enum_v<E> int32_t GetInt(E key, int32_t defaultValue) {
        std::string name;
        return EnumKey(typeid(E), static_cast<int>(key), name) ? GetInt(name, defaultValue) : defaultValue;
    }
    template <class E>
    requires std::is_enum_v<E>
    bool GetBool(E key, bool defaultValue) {
        std::string name;
        return EnumKey(typeid(E), static_cast<int>(key), name) ? GetBool(name, defaultValue) : defaultValue;
    }

protected:
    // Each line reads "[{store name}] {message}".
    void LogWarning(std::string_view message) const;
    void LogError(std::string_view message) const;
    void LogVersionWarning(const std::string& currentVersion) const;
    void LogSaveError() const;
    // "Could not assign {value} of type {T} to key {key}".
    template <class T>
    void LogAssignError(const std::string& key, const T& value) const {
        LogError("Could not assign " + ValueText(value) + " of type " + TypeName<T>() + " to key " + key);
    }
    // "Could not retrieve {key} of type {T}".
    template <class T>
    void LogRetrieveError(const std::string& key) const {
        LogError("Could not retrieve " + key + " of type " + TypeName<T>());
    }

    // The stored kinds' names as the log lines give them.
    template <class T>
    static std::string TypeName() {
        if constexpr (std::is_same_v<T, bool>) return "Boolean";
        else if constexpr (std::is_same_v<T, int32_t>) return "Int32";
        else return "String";
    }

    // Kept for stores that write through a formatter; the preference store has native entries.
    std::unique_ptr<IDataFormatter> formatter;

private:
    static std::string ValueText(const std::string& value) { return value; }
    static std::string ValueText(bool value) { return value ? "True" : "False"; }
    static std::string ValueText(int32_t value) { return std::to_string(value); }

    // The value's name from the type registry (enumerations that name settings are registered with theirs).
    bool EnumKey(std::type_index type, int value, std::string& name) const;

    // Set while SetBool writes through SetInt, whose own failure line it replaces.
    bool assigningBool = false;
};
