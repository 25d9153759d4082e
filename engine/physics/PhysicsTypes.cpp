#include "engine/physics/PhysicsTypes.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/registry/TypeRegistry.h"

namespace engine {

void RegisterPhysicsTypes(TypeRegistry& registry) {
    registry.Enum<ForceMode>("ForceMode", {{"Force", 0}, {"Impulse", 1}, {"VelocityChange", 2}, {"Acceleration", 5}});
    registry.Enum<RigidbodyConstraints>("RigidbodyConstraints",
                                        {{"None", 0},
                                         {"FreezePositionX", 2},
                                         {"FreezePositionY", 4},
                                         {"FreezePositionZ", 8},
                                         {"FreezeRotationX", 16},
                                         {"FreezeRotationY", 32},
                                         {"FreezeRotationZ", 64},
                                         {"FreezePosition", 14},
                                         {"FreezeRotation", 112},
                                         {"FreezeAll", 126}});
    registry.Enum<QueryTriggerInteraction>("QueryTriggerInteraction", {{"UseGlobal", 0}, {"Ignore", 1}, {"Collide", 2}});
    registry.Enum<PhysicMaterialCombine>("PhysicMaterialCombine",
                                         {{"Average", 0}, {"Multiply", 1}, {"Minimum", 2}, {"Maximum", 3}});

    PhysicMaterial::Register(registry);
    Collider::Register(registry);
    BoxCollider::Register(registry);
    SphereCollider::Register(registry);
    CapsuleCollider::Register(registry);
    MeshCollider::Register(registry);
    Rigidbody::Register(registry);
    Joint::RegisterType(registry);
}

}  // namespace engine
