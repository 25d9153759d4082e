/*
 * Defines the five value kinds and maps a C++ value type to its kind.
 */
#include "core/configuration/ConfigurationTypes.h"

#include <cstdint>

#include "core/configuration/ConfigurationValue.h"

namespace Assets::Scripts::Configuration {

// Built during static initialisation, so other static initialisers must not rely on the names
// being ready.
const ConfigurationTypes ConfigurationTypes::BOOL("BOOL", typeid(ConfigurationBool));
const ConfigurationTypes ConfigurationTypes::INT("INT", typeid(ConfigurationInt));
const ConfigurationTypes ConfigurationTypes::FLOAT("FLOAT", typeid(ConfigurationFloat));
const ConfigurationTypes ConfigurationTypes::DOUBLE("DOUBLE", typeid(ConfigurationDouble));
const ConfigurationTypes ConfigurationTypes::STRING("STRING", typeid(ConfigurationString));

// Matches the value type exactly, not the setting class: int32_t gives INT, but int64_t and
// ConfigurationInt both give null.
const ConfigurationTypes* ConfigurationTypes::ValueOf(std::type_index type) {
    if (type == typeid(bool)) return &BOOL;
    if (type == typeid(int32_t)) return &INT;
    if (type == typeid(float)) return &FLOAT;
    if (type == typeid(double)) return &DOUBLE;
    if (type == typeid(std::string)) return &STRING;
    return nullptr;
}

}  // namespace Assets::Scripts::Configuration
