/*
 * Gives the type registry the physics enumerations with their name tables, then lets the material,
 * collider, body and joint types register themselves.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/registry/TypeRegistry.h"

namespace engine {

void RegisterPhysicsTypes(TypeRegistry& registry) {
    // The name tables stand beside the enumerations in PhysicsTypes.h. A value added there needs
    // its own table entry, or the registry is handed no name for it.
    registry.Enum<ForceMode>("ForceMode", FORCE_MODE_NAMES);
    registry.Enum<RigidbodyConstraints>("RigidbodyConstraints", RIGIDBODY_CONSTRAINTS_NAMES);
    registry.Enum<QueryTriggerInteraction>("QueryTriggerInteraction", QUERY_TRIGGER_INTERACTION_NAMES);
    registry.Enum<PhysicMaterialCombine>("PhysicMaterialCombine", PHYSIC_MATERIAL_COMBINE_NAMES);

    PhysicMaterial::RegisterType(registry);
    Collider::RegisterType(registry);
    BoxCollider::RegisterType(registry);
    SphereCollider::RegisterType(registry);
    CapsuleCollider::RegisterType(registry);
    MeshCollider::RegisterType(registry);
    Rigidbody::RegisterType(registry);
    Joint::RegisterType(registry);
}

}  // namespace engine
