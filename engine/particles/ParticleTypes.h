#pragma once

namespace engine {

class TypeRegistry;

// Registers the particle system, its settings records and its renderer with the type registry.
void RegisterParticleTypes(TypeRegistry& registry);

}  // namespace engine
