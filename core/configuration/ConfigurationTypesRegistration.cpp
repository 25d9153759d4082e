/*
 * Registers all the configuration types with the type registry through one call, handing the same
 * registry to each type's own RegisterType.
 */
#include "core/configuration/ConfigurationTypesRegistration.h"

#include "core/configuration/Configuration.h"
#include "core/configuration/ConfigurationBackend.h"
#include "core/configuration/ConfigurationBackendValue.h"
#include "core/configuration/ConfigurationManager.h"
#include "core/configuration/ConfigurationValue.h"

namespace Assets::Scripts::Configuration {

void RegisterConfigurationTypes(engine::TypeRegistry& registry) {
    // Comes before the backend, whose fields hold values of this type.
    Configuration::RegisterType(registry);
    ConfigurationBackend::RegisterType(registry);
    // The abstract parent goes ahead of the five records that name it as their base; a new kind of
    // record belongs after it.
    ConfigurationBackendValueScriptableObject::RegisterType(registry);
    ConfigurationBackendBool::RegisterType(registry);
    ConfigurationBackendInt::RegisterType(registry);
    ConfigurationBackendFloat::RegisterType(registry);
    ConfigurationBackendDouble::RegisterType(registry);
    ConfigurationBackendString::RegisterType(registry);
    ConfigurationBool::RegisterType(registry);
    ConfigurationInt::RegisterType(registry);
    ConfigurationFloat::RegisterType(registry);
    ConfigurationDouble::RegisterType(registry);
    ConfigurationString::RegisterType(registry);
    // Its storage field refers to the backend type registered above.
    ConfigurationManager::RegisterType(registry);
}

}  // namespace Assets::Scripts::Configuration
