/*
 * Keeps a list of configurations and records which one plays the active, default and test role.
 * Each setter looks the uid up in the list, then stores both the uid and a copy of the entry, so
 * the two change together.
 */
#include "core/configuration/ConfigurationBackend.h"

#include "engine/registry/TypeBuilder.h"

namespace Assets::Scripts::Configuration {

// A linear search in which the first match wins. The pointer refers into the vector, so adding or
// removing configurations can invalidate it.
const Configuration* ConfigurationBackend::FindConfiguration(int32_t uid) const {
    for (auto& c : configurations)
        if (c.uid == uid) return &c;
    return nullptr;
}

void ConfigurationBackend::SetActiveConfiguration(int32_t uid) {
    if (const Configuration* c = FindConfiguration(uid)) {
        // This copy is a snapshot: renaming the list entry afterwards leaves the old name here
        // until the setter runs again.
        activeConfiguration = *c;
        activeConfigurationUid = uid;
    }
}

void ConfigurationBackend::SetDefaultConfiguration(int32_t uid) {
    if (const Configuration* c = FindConfiguration(uid)) {
        defaultConfiguration = *c;
        defaultConfigurationUid = uid;
    }
}

void ConfigurationBackend::SetTestConfiguration(int32_t uid) {
    if (const Configuration* c = FindConfiguration(uid)) {
        testConfiguration = *c;
        testConfigurationUid = uid;
    }
}

// An empty result can also mean that the configuration exists but has an empty name.
std::string ConfigurationBackend::GetConfigurationName(int32_t uid) const {
    const Configuration* c = FindConfiguration(uid);
    return c ? c->name : std::string();
}

// Both the uids and the copies are registered as fields.
void ConfigurationBackend::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<ConfigurationBackend, engine::ScriptableAsset>("ConfigurationBackend")
        .Qualified("Assets.Scripts.Configuration.ConfigurationBackend", "CorvaneCore")
        .Field("configurations", &ConfigurationBackend::configurations)
        .Field("lastUid", &ConfigurationBackend::lastUid)
        .Field("activeConfigurationUid", &ConfigurationBackend::activeConfigurationUid)
        .Field("defaultConfigurationUid", &ConfigurationBackend::defaultConfigurationUid)
        .Field("testConfigurationUid", &ConfigurationBackend::testConfigurationUid)
        .Field("activeConfiguration", &ConfigurationBackend::activeConfiguration)
        .Field("defaultConfiguration", &ConfigurationBackend::defaultConfiguration)
        .Field("testConfiguration", &ConfigurationBackend::testConfiguration);
}

}  // namespace Assets::Scripts::Configuration
