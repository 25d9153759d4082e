#pragma once

#include "core/utility/IErrorCheck.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class NavMeshAgent;
class TypeRegistry;
}  // namespace engine

namespace CorvaneCore {

namespace Identifiable {
class ControlledTransform;
}

// Walks an object along paths that a navigation agent plans, like a vehicle: it turns towards the agent's next
// path position and drives along its own facing, so it runs wide of sharp corners until it has turned. The agent
// never moves or turns the object itself; after each move its simulated position is put back where the object
// is. Nothing calls it on its own: scene data or a script calls Move every frame until IsDestinationReached.
//
// Every move and turn goes through `controlledTransform`, so a rigid body under it is moved as a body and the pose
// stays the one its record keeps: MoveTo and RotateTo are ordinary moves, WarpPosition a warp. Without a controlled
// transform (or an agent) nothing moves; creation logs what is missing.
class ManualNavMeshAgent final : public engine::Behaviour, public Utility::IErrorCheck {
public:
    // Scene data: what is moved and turned, and the agent that plans (speed, turning, stopping distance).
    engine::Ref<Identifiable::ControlledTransform> controlledTransform;
    engine::Ref<engine::NavMeshAgent> navMeshAgent;

    engine::Vector3 Position() const;
    // The agent's next path position minus Position.
    engine::Vector3 DeltaPosition() const;
    engine::Vector3 Destination() const;
    void SetDestination(const engine::Vector3& destination) { (void)TrySetDestination(destination); }
    // Asks the agent for a path; its answer (false without an agent).
    bool TrySetDestination(const engine::Vector3& destination);

    // The agent's speed (units a second), angular speed (degrees a second), acceleration and stopping distance.
    float MovementSpeed() const;
    void SetMovementSpeed(float value);
    float RotationSpeed() const;
    void SetRotationSpeed(float value);
    float MovementAcceleration() const;
    void SetMovementAcceleration(float value);
    float StoppingDistance() const;
    void SetStoppingDistance(float value);
    // Within the stopping distance of the destination in the horizontal plane (height is not counted).
    bool IsDestinationReached() const;

    // One step: turn towards the next path position by at most RotationSpeed x the frame time, then advance along
    // the facing by MovementSpeed x the frame time (scaled game time), then put the agent there. Nothing when the
    // next path position is where the object is.
    void Move();
    // Turns towards the rotation that looks along the direction (world up kept).
    void RotateTowards(const engine::Vector3& direction);
    void Move(const engine::Vector3& velocity);
    void MoveTo(const engine::Vector3& position);
    void WarpPosition(const engine::Vector3& position);
    void RotateTo(const engine::Quaternion& rotation);
    // Puts the agent's simulated position at Position.
    void SynchronizePosition();

    // Leaves moving and turning the object to the script.
    static void SetupAgent(engine::NavMeshAgent* agent);

    // "Missing Nav Mesh Agent", "Missing Controlled Transform", one line each; creation logs them as errors.
    Utility::ErrorBuilder ErrorCheck(Utility::ErrorBuilder builder) override;

    void Awake() override;

    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore
