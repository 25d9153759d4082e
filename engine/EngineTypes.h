#pragma once

namespace engine {

class TypeRegistry;

// The engine's own types: GameObject, Transform, Behaviour, the asset bases and the core records.
void RegisterEngineTypes(TypeRegistry& registry);

}  // namespace engine
