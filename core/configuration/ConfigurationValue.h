/*
 * Holds a setting as three stored parts: a typed custom value, a flag and a reference to a backend
 * object. Concrete classes fix the value and backend types of the shared template and add only a
 * static registration function. The template has no method that chooses between the parts, so
 * whoever reads a setting has to test the flag itself.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/configuration/ConfigurationBackendValue.h"
#include "engine/core/Object.h"

namespace engine {
class TypeRegistry;
}

namespace Assets::Scripts::Configuration {

// A setting as scene data holds it: a value backend, or a custom value that overrides it.
template <class TValue, class TBackend>
class ConfigurationValue {
public:
    // These three strings match the field names below and the names RegisterSetting passes to
    // Field, so renaming a field means changing all of them together.
    static constexpr std::string_view CUSTOM_VALUE_PROPERTY_NAME = "customValue";
    static constexpr std::string_view USE_CUSTOM_VALUE_PROPERTY_NAME = "useCustomValue";
    static constexpr std::string_view STORAGE_PROPERTY_NAME = "storage";

    virtual ~ConfigurationValue() = default;

    TValue customValue{};
    bool useCustomValue = false;
    engine::Ref<TBackend> storage;
};

class ConfigurationBool : public ConfigurationValue<bool, ConfigurationBackendBool> {
public:
    static void RegisterType(engine::TypeRegistry& registry);
};
class ConfigurationInt : public ConfigurationValue<int32_t, ConfigurationBackendInt> {
public:
    static void RegisterType(engine::TypeRegistry& registry);
};
class ConfigurationFloat : public ConfigurationValue<float, ConfigurationBackendFloat> {
public:
    static void RegisterType(engine::TypeRegistry& registry);
};
class ConfigurationDouble : public ConfigurationValue<double, ConfigurationBackendDouble> {
public:
    static void RegisterType(engine::TypeRegistry& registry);
};
class ConfigurationString : public ConfigurationValue<std::string, ConfigurationBackendString> {
public:
    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace Assets::Scripts::Configuration
