#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/configuration/Configuration.h"
#include "engine/resources/ScriptableAsset.h"

namespace engine {
class TypeRegistry;
}

namespace Assets::Scripts::Configuration {

// The list of configurations and which of them is active, the default and the test one (by uid).
class ConfigurationBackend : public engine::ScriptableAsset {
public:
    const std::vector<Configuration>& Configurations() const { return configurations; }

    // The configuration with the stored uid, or null.
    const Configuration* ActiveConfiguration() const { return FindConfiguration(activeConfigurationUid); }
    const Configuration* DefaultConfiguration() const { return FindConfiguration(defaultConfigurationUid); }
    const Configuration* TestConfiguration() const { return FindConfiguration(testConfigurationUid); }

    // Nothing changes when no configuration has the uid.
    void SetActiveConfiguration(int32_t uid);
    void SetDefaultConfiguration(int32_t uid);
    void SetTestConfiguration(int32_t uid);

    // The name, or the empty text for an unknown uid.
    std::string GetConfigurationName(int32_t uid) const;
    bool IsConfigurationActive(int32_t uid) const { return uid == activeConfigurationUid; }
    bool IsConfigurationDefault(int32_t uid) const { return uid == defaultConfigurationUid; }
    bool IsConfigurationTest(int32_t uid) const { return uid == testConfigurationUid; }

    // The next uid for a new configuration (for the editor tools).
    int32_t GenerateUid() { return ++lastUid; }

    std::vector<Configuration> configurations;
    int32_t lastUid = 0;
    int32_t activeConfigurationUid = 0;
    int32_t defaultConfigurationUid = 0;
    int32_t testConfigurationUid = 0;
    // Copies stored with the uids; the getters look up by uid instead.
    Configuration activeConfiguration;
    Configuration defaultConfiguration;
    Configuration testConfiguration;

private:
    const Configuration* FindConfiguration(int32_t uid) const;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace Assets::Scripts::Configuration
