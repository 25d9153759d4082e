#include "core/configuration/ConfigurationTypesRegistration.h"

#include "core/configuration/ConfigurationBackendValue.h"
#include "core/configuration/ConfigurationManager.h"
#include "core/configuration/ConfigurationValue.h"
#include "engine/registry/TypeRegistry.h"

namespace Assets::Scripts::Configuration {
namespace {

constexpr const char* MODULE = "CorvaneCore";

template <class Backend, class T>
void RegisterBackend(engine::TypeRegistry& registry, const char* name) {
    registry.Register<Backend, ConfigurationBackendValueScriptableObject>(name)
        .Qualified(std::string("Assets.Scripts.Configuration.") + name, MODULE)
        .Field("value", &ConfigurationBackendValue<T>::value)
        .Field("keys", &ConfigurationBackendValue<T>::keys)
        .Field("Values", &ConfigurationBackendValue<T>::Values)
        .AfterLoad(&ConfigurationBackendValue<T>::OnAfterDeserialize)
        .BeforeSave(&ConfigurationBackendValue<T>::OnBeforeSerialize);
}

template <class Setting, class T, class Backend>
void RegisterSetting(engine::TypeRegistry& registry, const char* name) {
    registry.Register<Setting>(name)
        .Qualified(std::string("Assets.Scripts.Configuration.") + name, MODULE)
        .Field("customValue", &ConfigurationValue<T, Backend>::customValue)
        .Field("useCustomValue", &ConfigurationValue<T, Backend>::useCustomValue)
        .Field("storage", &ConfigurationValue<T, Backend>::storage);
}

}  // namespace

void RegisterConfigurationTypes(engine::TypeRegistry& registry) {
    // Registered as "ConfigurationSet": the game's settings store is also called Configuration.
    registry.Register<Configuration>("ConfigurationSet")
        .Qualified("Assets.Scripts.Configuration.Configuration", MODULE)
        .Field("uid", &Configuration::uid)
        .Field("name", &Configuration::name)
        .Field("description", &Configuration::description)
        .Field("isVisible", &Configuration::isVisible);
    registry.Register<ConfigurationBackend, engine::ScriptableAsset>("ConfigurationBackend")
        .Qualified("Assets.Scripts.Configuration.ConfigurationBackend", MODULE)
        .Field("configurations", &ConfigurationBackend::configurations)
        .Field("lastUid", &ConfigurationBackend::lastUid)
        .Field("activeConfigurationUid", &ConfigurationBackend::activeConfigurationUid)
        .Field("defaultConfigurationUid", &ConfigurationBackend::defaultConfigurationUid)
        .Field("testConfigurationUid", &ConfigurationBackend::testConfigurationUid)
        .Field("activeConfiguration", &ConfigurationBackend::activeConfiguration)
        .Field("defaultConfiguration", &ConfigurationBackend::defaultConfiguration)
        .Field("testConfiguration", &ConfigurationBackend::testConfiguration);
    registry.Register<ConfigurationBackendValueScriptableObject, engine::ScriptableAsset>(
        "ConfigurationBackendValueScriptableObject");
    RegisterBackend<ConfigurationBackendBool, bool>(registry, "ConfigurationBackendBool");
    RegisterBackend<ConfigurationBackendInt, int32_t>(registry, "ConfigurationBackendInt");
    RegisterBackend<ConfigurationBackendFloat, float>(registry, "ConfigurationBackendFloat");
    RegisterBackend<ConfigurationBackendDouble, double>(registry, "ConfigurationBackendDouble");
    RegisterBackend<ConfigurationBackendString, std::string>(registry, "ConfigurationBackendString");
    RegisterSetting<ConfigurationBool, bool, ConfigurationBackendBool>(registry, "ConfigurationBool");
    RegisterSetting<ConfigurationInt, int32_t, ConfigurationBackendInt>(registry, "ConfigurationInt");
    RegisterSetting<ConfigurationFloat, float, ConfigurationBackendFloat>(registry, "ConfigurationFloat");
    RegisterSetting<ConfigurationDouble, double, ConfigurationBackendDouble>(registry, "ConfigurationDouble");
    RegisterSetting<ConfigurationString, std::string, ConfigurationBackendString>(registry, "ConfigurationString");
    registry.Register<ConfigurationManager, engine::Behaviour>("ConfigurationManager")
        .Qualified("Assets.Scripts.Configuration.ConfigurationManager", MODULE)
        .Field("configurationStorage", &ConfigurationManager::configurationStorage)
        .Field("configurationDirectory", &ConfigurationManager::configurationDirectory);
}

}  // namespace Assets::Scripts::Configuration
