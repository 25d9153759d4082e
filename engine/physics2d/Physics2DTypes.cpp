/*
 * Registers the 2D component types in one call, so start-up code needs no list.
 */
#include "engine/physics2d/Physics2DTypes.h"

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Joint2D.h"

namespace engine {

void RegisterPhysics2DTypes(TypeRegistry& registry) {
    Collider2D::RegisterType(registry);
    Joint2D::RegisterType(registry);
}

}  // namespace engine
