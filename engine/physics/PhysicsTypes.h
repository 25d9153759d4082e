#pragma once

#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/registry/EnumNames.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;
class TypeRegistry;

// How AddForce applies its vector: Force and Acceleration act over the step, Impulse and VelocityChange at once;
// Acceleration and VelocityChange ignore the mass.
enum class ForceMode { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };
inline constexpr EnumName<ForceMode> FORCE_MODE_NAMES[] = {{ForceMode::Force, "Force"},
                                                           {ForceMode::Impulse, "Impulse"},
                                                           {ForceMode::VelocityChange, "VelocityChange"},
                                                           {ForceMode::Acceleration, "Acceleration"}};

// Per-axis freezes of a body (world axes), as flags.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
inline constexpr EnumName<RigidbodyConstraints> RIGIDBODY_CONSTRAINTS_NAMES[] = {
    {RigidbodyConstraints::None, "None"},
    {RigidbodyConstraints::FreezePositionX, "FreezePositionX"},
    {RigidbodyConstraints::FreezePositionY, "FreezePositionY"},
    {RigidbodyConstraints::FreezePositionZ, "FreezePositionZ"},
    {RigidbodyConstraints::FreezeRotationX, "FreezeRotationX"},
    {RigidbodyConstraints::FreezeRotationY, "FreezeRotationY"},
    {RigidbodyConstraints::FreezeRotationZ, "FreezeRotationZ"},
    {RigidbodyConstraints::FreezePosition, "FreezePosition"},
    {RigidbodyConstraints::FreezeRotation, "FreezeRotation"},
    {RigidbodyConstraints::FreezeAll, "FreezeAll"}};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return static_cast<RigidbodyConstraints>(~static_cast<int>(a) & 126);
}
constexpr bool HasFlag(RigidbodyConstraints value, RigidbodyConstraints flag) {
    return (static_cast<int>(value) & static_cast<int>(flag)) == static_cast<int>(flag);
}

// Whether a query reports trigger colliders; UseGlobal follows Physics::queriesHitTriggers.
enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };
inline constexpr EnumName<QueryTriggerInteraction> QUERY_TRIGGER_INTERACTION_NAMES[] = {
    {QueryTriggerInteraction::UseGlobal, "UseGlobal"},
    {QueryTriggerInteraction::Ignore, "Ignore"},
    {QueryTriggerInteraction::Collide, "Collide"}};

// How two materials' values combine at a contact; when the two sides differ the later mode in this list wins
// (Average < Minimum < Multiply < Maximum).
enum class PhysicMaterialCombine { Average = 0, Multiply = 1, Minimum = 2, Maximum = 3 };
inline constexpr EnumName<PhysicMaterialCombine> PHYSIC_MATERIAL_COMBINE_NAMES[] = {
    {PhysicMaterialCombine::Average, "Average"},
    {PhysicMaterialCombine::Multiply, "Multiply"},
    {PhysicMaterialCombine::Minimum, "Minimum"},
    {PhysicMaterialCombine::Maximum, "Maximum"}};

// A half-line: origin and direction (normalised by the queries).
struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::Forward();

    Ray() = default;
    Ray(const Vector3& origin_, const Vector3& direction_) : origin(origin_), direction(direction_) {}
    Vector3 GetPoint(float distance) const { return origin + direction.Normalized() * distance; }
};

// One contact of a collision, seen from the receiving collider: the normal points toward it, separation is
// negative when the two overlap.
struct ContactPoint {
    Vector3 point;
    Vector3 normal;
    float separation = 0.0f;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What a ray met. `transform` is the body's object when the collider belongs to a body, else the collider's.
// The pointers are valid for the current frame; keep a Ref to hold on to them.
struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr;
};

// Registers Rigidbody, the colliders, PhysicMaterial and the physics enumerations with the type registry.
void RegisterPhysicsTypes(TypeRegistry& registry);

}  // namespace engine
