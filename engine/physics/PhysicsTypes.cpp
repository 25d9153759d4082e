#include "engine/physics/PhysicsTypes.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicMaterial.h"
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

    registry.Register<PhysicMaterial, Object>("PhysicMaterial")
        .Field("dynamicFriction", &PhysicMaterial::dynamicFriction)
        .Field("staticFriction", &PhysicMaterial::staticFriction)
        .Field("bounciness", &PhysicMaterial::bounciness)
        .Field("frictionCombine", &PhysicMaterial::frictionCombine)
        .Field("bounceCombine", &PhysicMaterial::bounceCombine);

    registry.Register<Collider, Component>("Collider")
        .Field("enabled", &Collider::enabled_)
        .Field("isTrigger", &Collider::isTrigger_)
        .Field("sharedMaterial", &Collider::material_)
        .Method("SetEnabled", &Collider::SetEnabled);
    registry.Register<BoxCollider, Collider>("BoxCollider")
        .Field("center", &Collider::center_)
        .Field("size", &BoxCollider::size_);
    registry.Register<SphereCollider, Collider>("SphereCollider")
        .Field("center", &Collider::center_)
        .Field("radius", &SphereCollider::radius_);
    registry.Register<CapsuleCollider, Collider>("CapsuleCollider")
        .Field("center", &Collider::center_)
        .Field("radius", &CapsuleCollider::radius_)
        .Field("height", &CapsuleCollider::height_)
        .Field("direction", &CapsuleCollider::direction_);
    registry.Register<MeshCollider, Collider>("MeshCollider")
        .Field("vertices", &MeshCollider::vertices_)
        .Field("triangles", &MeshCollider::triangles_);

    registry.Register<Rigidbody, Component>("Rigidbody")
        .Field("mass", &Rigidbody::mass_)
        .Field("drag", &Rigidbody::drag_)
        .Field("angularDrag", &Rigidbody::angularDrag_)
        .Field("useGravity", &Rigidbody::useGravity_)
        .Field("isKinematic", &Rigidbody::isKinematic_)
        .Field("constraints", &Rigidbody::constraints_)
        .Method("WakeUp", &Rigidbody::WakeUp)
        .Method("Sleep", &Rigidbody::Sleep);
}

}  // namespace engine
