#include "core/configuration/Configuration.h"

#include "engine/registry/TypeBuilder.h"

namespace Assets::Scripts::Configuration {

void Configuration::RegisterType(engine::TypeRegistry& registry) {
    // Registered as "ConfigurationSet": the game's settings store is also called Configuration.
    registry.Register<Configuration>("ConfigurationSet")
        .Qualified("Assets.Scripts.Configuration.Configuration", "CorvaneCore")
        .Field("uid", &Configuration::uid)
        .Field("name", &Configuration::name)
        .Field("description", &Configuration::description)
        .Field("isVisible", &Configuration::isVisible);
}

}  // namespace Assets::Scripts::Configuration
