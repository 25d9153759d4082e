#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

namespace Assets::Scripts::Configuration {

// The fixed set of value kinds a configuration setting may have.
class ConfigurationTypes {
public:
    static const ConfigurationTypes BOOL;
    static const ConfigurationTypes INT;
    static const ConfigurationTypes FLOAT;
    static const ConfigurationTypes DOUBLE;
    static const ConfigurationTypes STRING;

    // The entry for bool, int32_t, float, double or std::string; null for any other type.
    static const ConfigurationTypes* ValueOf(std::type_index type);
    template <class T>
    static const ConfigurationTypes* ValueOf() {
        return ValueOf(typeid(T));
    }

    const std::string& Name() const { return name; }
    // The setting class of this kind (ConfigurationBool for BOOL, ...).
    std::type_index Type() const { return type; }

private:
    ConfigurationTypes(std::string n, std::type_index t) : name(std::move(n)), type(t) {}

    std::string name;
    std::type_index type;
};

}  // namespace Assets::Scripts::Configuration
