#pragma once

namespace engine {

class TypeRegistry;

// Makes the navigation mesh surface, its build settings and the agent usable in scene files.
void RegisterNavigationTypes(TypeRegistry& registry);

}  // namespace engine
