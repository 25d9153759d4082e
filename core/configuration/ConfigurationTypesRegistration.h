#pragma once

namespace engine {
class TypeRegistry;
}

namespace Assets::Scripts::Configuration {

// Configurations, their backend, the value backends and the manager component.
void RegisterConfigurationTypes(engine::TypeRegistry& registry);

}  // namespace Assets::Scripts::Configuration
