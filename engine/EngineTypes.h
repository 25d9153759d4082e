#pragma once

namespace engine {

class TypeRegistry;

// The engine's own types: GameObject, Transform, Behaviour, the asset bases and the core records; also the
// resources loader of YAML templates and data records, which reads them through the registry.
void RegisterEngineTypes(TypeRegistry& registry);

}  // namespace engine
