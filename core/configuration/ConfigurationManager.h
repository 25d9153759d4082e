#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/configuration/ConfigurationBackend.h"
#include "engine/core/Behaviour.h"

namespace engine {
class TypeRegistry;
}

namespace Assets::Scripts::Configuration {

// Gives the running application the configuration backend placed in scene data. Never made by code.
class ConfigurationManager : public engine::Behaviour {
public:
    static constexpr std::string_view DEFAULT_CONFIGURATION_DIRECTORY = "Assets/Configuration";

    // The stored instance while it exists, else the first one in the open scenes, else null.
    static ConfigurationManager* Instance();

    const std::string& ConfigurationDirectory();

    // Null without a backend or for a uid that names no configuration.
    const Configuration* GetActiveConfiguration() const;
    const Configuration* GetDefaultConfiguration() const;
    // 0 with a warning when there is no such configuration.
    int32_t GetActiveConfigurationUid() const;
    int32_t GetDefaultConfigurationUid() const;
    // Empty without a backend.
    std::vector<Configuration> GetConfigurations() const;
    std::string GetConfigurationName(int32_t uid) const;

    engine::Ref<ConfigurationBackend> configurationStorage;
    std::string configurationDirectory;
    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace Assets::Scripts::Configuration
