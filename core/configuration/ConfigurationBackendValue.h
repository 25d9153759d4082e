#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/configuration/ConfigurationManager.h"
#include "core/configuration/ConfigurationTypes.h"
#include "engine/core/Logger.h"
#include "engine/resources/ScriptableAsset.h"

namespace engine {
class TypeRegistry;
}

namespace Assets::Scripts::Configuration {

// A data record that holds one setting's value per configuration.
class ConfigurationBackendValueScriptableObject : public engine::ScriptableAsset {
public:
    virtual void DeleteValue(int32_t uid) = 0;
    virtual void AddConfigurationValue(int32_t uid) = 0;
    virtual std::vector<int32_t> GetConfigurationUids() const = 0;
    // "BOOL", "INT", "FLOAT", "DOUBLE" or "STRING".
    virtual std::string FetchType() const = 0;
    static void RegisterType(engine::TypeRegistry& registry);
};

// The values of one setting by configuration uid. Stored as the pairwise lists `keys` and `Values`; the live
// table (in the order uids were first set) is rebuilt from them after loading and written back before saving.
template <class T>
class ConfigurationBackendValue : public ConfigurationBackendValueScriptableObject {
public:
    using Table = std::vector<std::pair<int32_t, T>>;

    const ConfigurationTypes* Type() const {
        if (!type) type = ConfigurationTypes::ValueOf<T>();
        return type;
    }
    std::string FetchType() const override { return Type() ? Type()->Name() : std::string(); }
    const Table& ConfigurationValues() const { return configurationValues; }

    // The value for the uid, or T's zero value; remembered in `value`.
    T GetValue(int32_t uid) {
        const T* found = Find(uid);
        value = found ? *found : T{};
        return value;
    }
    // The value of the running manager's active configuration, or T's zero value without one.
    T GetActiveValue() {
        ConfigurationManager* manager = ConfigurationManager::Instance();
        const Configuration* active = manager ? manager->GetActiveConfiguration() : nullptr;
        const T* found = active ? Find(active->uid) : nullptr;
        value = found ? *found : T{};
        return value;
    }
    void SetValue(int32_t uid, T v) {
        for (auto& entry : configurationValues)
            if (entry.first == uid) {
                entry.second = std::move(v);
                return;
            }
        configurationValues.emplace_back(uid, std::move(v));
    }
    // Nothing without a manager or an active configuration.
    void SetActiveValue(T v) {
        ConfigurationManager* manager = ConfigurationManager::Instance();
        const Configuration* active = manager ? manager->GetActiveConfiguration() : nullptr;
        if (active) SetValue(active->uid, std::move(v));
    }
    void DeleteValue(int32_t uid) override {
        for (auto it = configurationValues.begin(); it != configurationValues.end(); ++it)
            if (it->first == uid) {
                configurationValues.erase(it);
                return;
            }
    }
    // The value of the manager's default configuration (T's zero value when it has none) under the new uid.
    void AddConfigurationValue(int32_t uid) override {
        ConfigurationManager* manager = ConfigurationManager::Instance();
        const Configuration* defaults = manager ? manager->GetDefaultConfiguration() : nullptr;
        const T* found = defaults ? Find(defaults->uid) : nullptr;
        SetValue(uid, found ? *found : T{});
    }
    std::vector<int32_t> GetConfigurationUids() const override {
        std::vector<int32_t> uids;
        for (auto& entry : configurationValues) uids.push_back(entry.first);
        return uids;
    }

    void OnBeforeSerialize() {
        keys.clear();
        Values.clear();
        for (auto& [uid, v] : configurationValues) {
            keys.push_back(uid);
            Values.push_back(v);
        }
    }
    // Pairs up to the shorter list; a repeated uid is skipped with an error, the pairs after it are kept.
    void OnAfterDeserialize() {
        configurationValues.clear();
        size_t count = keys.size() < Values.size() ? keys.size() : Values.size();
        for (size_t i = 0; i < count; ++i) {
            if (Find(keys[i])) {
                engine::Logger::Error("Configuration value '" + name + "' lists the configuration " +
                                      std::to_string(keys[i]) + " twice; the later value is ignored.");
                continue;
            }
            configurationValues.emplace_back(keys[i], Values[i]);
        }
    }

    T value{};
    std::vector<int32_t> keys;
    std::vector<T> Values;

protected:
    Table configurationValues;

private:
    const T* Find(int32_t uid) const {
        for (auto& entry : configurationValues)
            if (entry.first == uid) return &entry.second;
        return nullptr;
    }

    mutable const ConfigurationTypes* type = nullptr;
};

class ConfigurationBackendBool : public ConfigurationBackendValue<bool> {
public:
    static void RegisterType(engine::TypeRegistry& registry);
};
class ConfigurationBackendInt : public ConfigurationBackendValue<int32_t> {
public:
    static void RegisterType(engine::TypeRegistry& registry);
};
class ConfigurationBackendFloat : public ConfigurationBackendValue<float> {
public:
    static void RegisterType(engine::TypeRegistry& registry);
};
class ConfigurationBackendDouble : public ConfigurationBackendValue<double> {
public:
    static void RegisterType(engine::TypeRegistry& registry);
};
class ConfigurationBackendString : public ConfigurationBackendValue<std::string> {
public:
    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace Assets::Scripts::Configuration
