#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsTypes.h"

class btCollisionShape;
class btRigidBody;

namespace engine {

class TypeRegistry;

class Collider;
class PhysicsWorld;

// A simulated body: dynamic (moved by the simulation, written back to its transform after each step) or kinematic
// (moved by its transform, MovePosition or SetPosition; pushes dynamic bodies). Writes to its transform reach the
// body before the next step or query.
class Rigidbody : public Component {
public:
    // Its fields and methods, for scene files and calls by name.
    static void RegisterType(TypeRegistry& registry);

    Rigidbody();
    ~Rigidbody() override;

    float Mass() const { return mass_; }
    // Values below 1e-7 are raised to it.
    void SetMass(float mass);
    bool IsKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity);
    // Linear drag: velocity scales by 1 / (1 + drag * step) each step.
    float Drag() const { return drag_; }
    void SetDrag(float drag);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    RigidbodyConstraints Constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);

    Vector3 Velocity() const;
    void SetVelocity(const Vector3& velocity);
    // Radians per second, world axes.
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(const Vector3& velocity);

    // The body's pose (it differs from the transform only between a teleport or a step and the write-back).
    Vector3 Position() const;
    Quaternion Rotation() const;
    // Teleports: no velocity is derived, the body wakes up, and a MovePosition not yet taken is dropped.
    void SetPosition(const Vector3& position);
    void SetRotation(const Quaternion& rotation);
    // Taken at the start of the next step. A dynamic body keeps its velocity and the solver pushes it out of
    // whatever it now overlaps; a kinematic body gets the velocity of the move, so it pushes dynamic bodies.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    // Engine internals.
    bool IsLive() const;

protected:
    void RunAwake() override;
    void RunActivate(bool active) override;

private:
    friend class PhysicsWorld;
    friend struct BulletAccess;
    // The solid collider behind a contact's or a ray's child index.
    Collider* InternalChild(int index) const;
    void ApplyDamping();
    void ApplyFactors();
    void ApplyGravityFlag();

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    bool awoken_ = false;

    // Kept by PhysicsWorld.
    PhysicsWorld* world_ = nullptr;
    int worldIndex_ = -1;
    uint32_t layers_ = 0;  // layers of its solid colliders (bit per layer)
    bool shapeDirty_ = false;
    bool hasMovePosition_ = false;
    bool hasMoveRotation_ = false;
    bool moved_ = false;  // MovePosition taken this step: write the pose back
    Vector3 movePosition_;
    Quaternion moveRotation_ = Quaternion::Identity();
    std::vector<Collider*> solids_;               // solid colliders, by instance id
    std::vector<Collider*> triggers_;             // triggers that follow the body
    std::unique_ptr<btCollisionShape> compound_;  // null while the body uses its single collider's shape
    std::unique_ptr<btCollisionShape> emptyShape_;
    std::unique_ptr<btRigidBody> body_;
};

}  // namespace engine
