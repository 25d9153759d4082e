/*
 * Registers a material's friction, bounciness and combine modes under the string names that scene
 * files refer to, so changing a string breaks data saved with the old one.
 */
#include "engine/physics/PhysicMaterial.h"

#include "engine/registry/TypeRegistry.h"

namespace engine {

void PhysicMaterial::RegisterType(TypeRegistry& registry) {
    registry.Register<PhysicMaterial, Object>("PhysicMaterial")
        .Field("dynamicFriction", &PhysicMaterial::dynamicFriction)
        .Field("staticFriction", &PhysicMaterial::staticFriction)
        .Field("bounciness", &PhysicMaterial::bounciness)
        .Field("frictionCombine", &PhysicMaterial::frictionCombine)
        .Field("bounceCombine", &PhysicMaterial::bounceCombine);
}

}  // namespace engine
