#pragma once

namespace engine {

class TypeRegistry;

// Makes 2D colliders and joints usable in scene files.
void RegisterPhysics2DTypes(TypeRegistry& registry);

}  // namespace engine
