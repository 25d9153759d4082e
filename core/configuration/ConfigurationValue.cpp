/*
 * Describes the five setting classes to the type registry, so that the fields they inherit can be
 * reached by name. Each RegisterType passes its own class, value type and backend type to one
 * shared template, which registers the class under its short name and a qualified name and then
 * lists the same three fields for it.
 */
#include "core/configuration/ConfigurationValue.h"

#include <string>

#include "engine/registry/TypeBuilder.h"

namespace Assets::Scripts::Configuration {
namespace {

// A setting as scene data holds it, of one value type.
template <class Setting, class T, class Backend>
void RegisterSetting(engine::TypeRegistry& registry, const char* name) {
    // The member pointers name the base template, where the fields are declared, so T and Backend
    // must be the ones Setting derives with. The name "ConfigurationInt" gives the qualified name
    // "Assets.Scripts.Configuration.ConfigurationInt".
    registry.Register<Setting>(name)
        .Qualified(std::string("Assets.Scripts.Configuration.") + name, "CorvaneCore")
        .Field("customValue", &ConfigurationValue<T, Backend>::customValue)
        .Field("useCustomValue", &ConfigurationValue<T, Backend>::useCustomValue)
        .Field("storage", &ConfigurationValue<T, Backend>::storage);
}

}  // namespace

void ConfigurationBool::RegisterType(engine::TypeRegistry& registry) {
    RegisterSetting<ConfigurationBool, bool, ConfigurationBackendBool>(registry, "ConfigurationBool");
}

void ConfigurationInt::RegisterType(engine::TypeRegistry& registry) {
    RegisterSetting<ConfigurationInt, int32_t, ConfigurationBackendInt>(registry, "ConfigurationInt");
}

void ConfigurationFloat::RegisterType(engine::TypeRegistry& registry) {
    RegisterSetting<ConfigurationFloat, float, ConfigurationBackendFloat>(registry, "ConfigurationFloat");
}

void ConfigurationDouble::RegisterType(engine::TypeRegistry& registry) {
    RegisterSetting<ConfigurationDouble, double, ConfigurationBackendDouble>(registry, "ConfigurationDouble");
}

void ConfigurationString::RegisterType(engine::TypeRegistry& registry) {
    RegisterSetting<ConfigurationString, std::string, ConfigurationBackendString>(registry, "ConfigurationString");
}

}  // namespace Assets::Scripts::Configuration
