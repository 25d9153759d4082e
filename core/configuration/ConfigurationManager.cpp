/*
 * Finds the manager in the open scenes and answers questions about configurations by passing them
 * to its backend. The lookups cope with a missing backend by returning null, an empty result, or 0
 * with a warning.
 */
#include "core/configuration/ConfigurationManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/registry/TypeBuilder.h"

namespace Assets::Scripts::Configuration {
namespace {

// A function-local static, so the reference is built on first use.
engine::Ref<ConfigurationManager>& Stored() {
    static engine::Ref<ConfigurationManager> instance;
    return instance;
}

}  // namespace

ConfigurationManager* ConfigurationManager::Instance() {
    engine::Ref<ConfigurationManager>& instance = Stored();
    // A failed search leaves the reference empty, so every later call searches again until a
    // manager turns up.
    if (!instance) instance = engine::FindObjectOfType<ConfigurationManager>();
    return instance.Get();
}

const std::string& ConfigurationManager::ConfigurationDirectory() {
    // Writes the default into the registered field itself, which is why this getter is not const.
    if (configurationDirectory.empty()) configurationDirectory = std::string(DEFAULT_CONFIGURATION_DIRECTORY);
    return configurationDirectory;
}

const Configuration* ConfigurationManager::GetActiveConfiguration() const {
    // The pointer leads into the backend's own list, so don't keep it across changes to that list.
    return configurationStorage ? configurationStorage->ActiveConfiguration() : nullptr;
}

const Configuration* ConfigurationManager::GetDefaultConfiguration() const {
    return configurationStorage ? configurationStorage->DefaultConfiguration() : nullptr;
}

int32_t ConfigurationManager::GetActiveConfigurationUid() const {
    const Configuration* c = GetActiveConfiguration();
    if (!c) engine::Logger::Warning("ConfigurationManager has no active configuration.");
    // Uids generated from a fresh backend start at 1, so 0 normally matches no entry, but a stored
    // configuration could still carry it.
    return c ? c->uid : 0;
}

int32_t ConfigurationManager::GetDefaultConfigurationUid() const {
    const Configuration* c = GetDefaultConfiguration();
    if (!c) engine::Logger::Warning("ConfigurationManager has no default configuration.");
    return c ? c->uid : 0;
}

// Returns a copy of the list, so changing the result does not affect the backend.
std::vector<Configuration> ConfigurationManager::GetConfigurations() const {
    return configurationStorage ? configurationStorage->Configurations() : std::vector<Configuration>();
}

std::string ConfigurationManager::GetConfigurationName(int32_t uid) const {
    return configurationStorage ? configurationStorage->GetConfigurationName(uid) : std::string();
}

void ConfigurationManager::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<ConfigurationManager, engine::Behaviour>("ConfigurationManager")
        .Qualified("Assets.Scripts.Configuration.ConfigurationManager", "CorvaneCore")
        .Field("configurationStorage", &ConfigurationManager::configurationStorage)
        .Field("configurationDirectory", &ConfigurationManager::configurationDirectory);
}

}  // namespace Assets::Scripts::Configuration
