/*
 * Registers the records that hold one setting's value per configuration, one record type for each
 * kind of value. A shared template does the work for the five concrete types, and they all name
 * the same abstract base as their parent.
 */
#include "core/configuration/ConfigurationBackendValue.h"

#include <string>

#include "engine/registry/TypeBuilder.h"

namespace Assets::Scripts::Configuration {
namespace {

// A setting's values by configuration, of one value type.
template <class Backend, class T>
void RegisterBackend(engine::TypeRegistry& registry, const char* name) {
    // The live table is not registered, only the two lists, so the hooks must stay: without them
    // loaded values would never reach the table. With keys {3, 5} and Values {10, 20, 30}, loading
    // gives 3 = 10 and 5 = 20, and the 30 is dropped.
    registry.Register<Backend, ConfigurationBackendValueScriptableObject>(name)
        .Qualified(std::string("Assets.Scripts.Configuration.") + name, "CorvaneCore")
        .Field("value", &ConfigurationBackendValue<T>::value)
        .Field("keys", &ConfigurationBackendValue<T>::keys)
        .Field("Values", &ConfigurationBackendValue<T>::Values)
        .AfterLoad(&ConfigurationBackendValue<T>::OnAfterDeserialize)
        .BeforeSave(&ConfigurationBackendValue<T>::OnBeforeSerialize);
}

}  // namespace

void ConfigurationBackendValueScriptableObject::RegisterType(engine::TypeRegistry& registry) {
    // The two adjacent literals join into one name without a space.
    registry.Register<ConfigurationBackendValueScriptableObject, engine::ScriptableAsset>("ConfigurationBackendValueScr"
                                                                                          "iptableObject");
}

void ConfigurationBackendBool::RegisterType(engine::TypeRegistry& registry) {
    // With bool, Values is a std::vector<bool>, whose elements are packed and cannot be addressed
    // as bool objects.
    RegisterBackend<ConfigurationBackendBool, bool>(registry, "ConfigurationBackendBool");
}

void ConfigurationBackendInt::RegisterType(engine::TypeRegistry& registry) {
    RegisterBackend<ConfigurationBackendInt, int32_t>(registry, "ConfigurationBackendInt");
}

void ConfigurationBackendFloat::RegisterType(engine::TypeRegistry& registry) {
    RegisterBackend<ConfigurationBackendFloat, float>(registry, "ConfigurationBackendFloat");
}

void ConfigurationBackendDouble::RegisterType(engine::TypeRegistry& registry) {
    RegisterBackend<ConfigurationBackendDouble, double>(registry, "ConfigurationBackendDouble");
}

void ConfigurationBackendString::RegisterType(engine::TypeRegistry& registry) {
    RegisterBackend<ConfigurationBackendString, std::string>(registry, "ConfigurationBackendString");
}

}  // namespace Assets::Scripts::Configuration
