/*
 * Keeps one body's settings and carries them over to its Bullet body. Setters store or clamp the
 * value first and touch Bullet only when a body exists, so settings can be made before the body
 * joins a world. Mass and kinematic changes are passed to PhysicsWorld, while gravity, damping and
 * axis factors are applied to the Bullet body here. Velocities have no copy on this side: without
 * a Bullet body they read as zero and writes to them are dropped. Waking and activation add the
 * body to the world; deactivation and destruction take it out.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/registry/TypeRegistry.h"

namespace engine {
namespace {
// Bullet takes a mass of zero to mean an immovable object, so a body's mass has to stay above
// zero.
constexpr float MIN_MASS = 1e-7f;
bool Frozen(RigidbodyConstraints c, RigidbodyConstraints flag) { return HasFlag(c, flag); }
}  // namespace

Rigidbody::Rigidbody() = default;

// The world lists bodies by raw pointer, so a registered body must leave it before its memory
// goes.
Rigidbody::~Rigidbody() {
    if (world_) world_->RemoveBody(this);
}

bool Rigidbody::IsLive() const {
    return awoken_ && !IsDestroyRequested() && GetGameObject() && GetGameObject()->ActiveInHierarchy();
}

void Rigidbody::RunAwake() {
    awoken_ = true;
    if (IsLive()) PhysicsWorld::Get().AddBody(this);
}

// The first activation stands in for waking, and RunAwake then does the adding itself. A
// deactivation before that has nothing to undo.
void Rigidbody::RunActivate(bool active) {
    if (!awoken_) {
        if (active) RunAwake();
        return;
    }
    if (active && IsLive()) PhysicsWorld::Get().AddBody(this);
    else if (!active && world_) world_->RemoveBody(this);
}

Collider* Rigidbody::InternalChild(int index) const {
    // With a compound, the child index is a position in solids_: with three solids, 2 gives the
    // last one, and 3 or -1 gives null.
    if (compound_)
        return index >= 0 && index < static_cast<int>(solids_.size()) ? solids_[static_cast<size_t>(index)] : nullptr;
    // Without a compound the index means nothing and is ignored; the answer is the single solid
    // collider, or null when there is not exactly one.
    return solids_.size() == 1 ? solids_[0] : nullptr;
}

void Rigidbody::SetMass(float mass) {
    mass = std::max(mass, MIN_MASS);
    if (mass == mass_) return;
    mass_ = mass;
    if (world_) world_->BodyTypeChanged(this);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    if (world_) world_->BodyTypeChanged(this);
}

void Rigidbody::SetUseGravity(bool useGravity) {
    useGravity_ = useGravity;
    ApplyGravityFlag();
}

void Rigidbody::ApplyGravityFlag() {
    if (!body_ || !world_) return;
    int flags = body_->getFlags();
    if (useGravity_) {
        // Bullet hands the world's gravity to bodies without this flag when they are added or the
        // world's gravity changes, so the flag and the body's own gravity must be set together.
        body_->setFlags(flags & ~BT_DISABLE_WORLD_GRAVITY);
        body_->setGravity(ToBt(Physics::Gravity()));
    } else {
        body_->setFlags(flags | BT_DISABLE_WORLD_GRAVITY);
        body_->setGravity(btVector3(0, 0, 0));
    }
}

void Rigidbody::SetDrag(float drag) {
    drag_ = std::max(drag, 0.0f);
    ApplyDamping();
}

void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = std::max(drag, 0.0f);
    ApplyDamping();
}

void Rigidbody::ApplyDamping() {
    if (!body_) return;
    // Bullet scales velocity by (1 - d)^step; pick d so that one fixed step scales it by 1 / (1 + drag * step).
    float step = Time::FixedDeltaTime() > 0 ? Time::FixedDeltaTime() : Time::DEFAULT_FIXED_STEP;
    // With drag 1 and a step of 0.02, one step must scale velocity by 1 / 1.02, about 0.980. Then
    // 1 - d = 1.02^-50, about 0.372, so d is about 0.628, and 0.372^0.02 gives 0.980 again. The
    // result fits only the step length read here.
    auto damping = [step](float drag) { return drag <= 0 ? 0.0f : 1.0f - std::pow(1.0f + drag * step, -1.0f / step); };
    body_->setDamping(damping(drag_), damping(angularDrag_));
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    constraints_ = constraints & RigidbodyConstraints::FreezeAll;
    // Comes before the velocities are set again, because those setters multiply by the factors:
    // (3, 4, 0) with Y frozen becomes (3, 0, 0).
    ApplyFactors();
    if (body_) {
        // Frozen axes also lose their current velocity.
        SetVelocity(Velocity());
        SetAngularVelocity(AngularVelocity());
    }
}

void Rigidbody::ApplyFactors() {
    if (!body_) return;
    auto f = [this](RigidbodyConstraints flag) { return Frozen(constraints_, flag) ? 0.0f : 1.0f; };
    body_->setLinearFactor(btVector3(f(RigidbodyConstraints::FreezePositionX), f(RigidbodyConstraints::FreezePositionY),
                                     f(RigidbodyConstraints::FreezePositionZ)));
    body_->setAngularFactor(btVector3(f(RigidbodyConstraints::FreezeRotationX),
                                      f(RigidbodyConstraints::FreezeRotationY),
                                      f(RigidbodyConstraints::FreezeRotationZ)));
}

Vector3 Rigidbody::Velocity() const { return body_ ? FromBt(body_->getLinearVelocity()) : Vector3::Zero(); }

void Rigidbody::SetVelocity(const Vector3& velocity) {
    if (!body_ || isKinematic_) return;
    btVector3 v = ToBt(velocity) * body_->getLinearFactor();
    body_->setLinearVelocity(v);
    // Bullet does not move a sleeping body, so a real velocity wakes it; a zero one leaves it
    // asleep.
    if (!v.fuzzyZero()) body_->activate(true);
}

Vector3 Rigidbody::AngularVelocity() const { return body_ ? FromBt(body_->getAngularVelocity()) : Vector3::Zero(); }

void Rigidbody::SetAngularVelocity(const Vector3& velocity) {
    if (!body_ || isKinematic_) return;
    btVector3 v = ToBt(velocity) * body_->getAngularFactor();
    body_->setAngularVelocity(v);
    if (!v.fuzzyZero()) body_->activate(true);
}

Vector3 Rigidbody::Position() const {
    if (body_ && world_) return FromBt(body_->getWorldTransform().getOrigin());
    return GetTransform()->Position();
}

Quaternion Rigidbody::Rotation() const {
    if (body_ && world_) return FromBt(body_->getWorldTransform().getRotation());
    return GetTransform()->Rotation();
}

void Rigidbody::SetPosition(const Vector3& position) {
    // A teleport after a move asked for in the same step wins: the move would carry the body off the new spot.
    hasMovePosition_ = false;
    Transform* t = GetTransform();
    t->SetPosition(position);
    if (world_) {
        world_->TeleportBody(this, position, Rotation());
        // The teleport has already handed this pose to the world, so the mark is cleared instead
        // of being left for the next sync.
        t->ClearPhysicsDirty();
    }
}

void Rigidbody::SetRotation(const Quaternion& rotation) {
    Transform* t = GetTransform();
    t->SetRotation(rotation);
    if (world_) {
        world_->TeleportBody(this, Position(), rotation);
        t->ClearPhysicsDirty();
    }
}

// Only records the target: a second call before the step replaces the first, and Position still
// gives the old pose until then.
void Rigidbody::MovePosition(const Vector3& position) {
    hasMovePosition_ = true;
    movePosition_ = position;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    hasMoveRotation_ = true;
    moveRotation_ = rotation;
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!body_ || !world_ || isKinematic_) return;
    btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force: body_->applyCentralForce(f); break;
        // Bullet divides a force by the mass, so multiplying first cancels it: acceleration 3 on
        // mass 2 is force 6, which gives 3 again.
        case ForceMode::Acceleration: body_->applyCentralForce(f * mass_); break;
        case ForceMode::Impulse: body_->applyCentralImpulse(f); break;
        case ForceMode::VelocityChange:
            // Bullet applies the linear factor itself for forces and impulses but not in
            // setLinearVelocity, so frozen axes are masked by hand here.
            body_->setLinearVelocity(body_->getLinearVelocity() + f * body_->getLinearFactor());
            break;
    }
    if (!f.fuzzyZero()) body_->activate(true);
}

bool Rigidbody::IsSleeping() const {
    if (!body_ || !world_ || isKinematic_) return false;
    return body_->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    if (body_ && !isKinematic_) body_->activate(true);
}

void Rigidbody::Sleep() {
    if (!body_ || isKinematic_) return;
    // Velocities are cleared first, so that a later wake-up does not resume the old motion.
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->setActivationState(ISLAND_SLEEPING);
}

// These strings are the names used by scene files and calls by name, so renaming one breaks
// whatever refers to it.
void Rigidbody::RegisterType(TypeRegistry& registry) {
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
