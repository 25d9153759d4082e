/*
 * Walks a controlled transform after a navigation agent that plans the way but leaves the moving
 * to this component. Awake switches off the agent's own updates; each call of Move then turns the
 * object towards the agent's next position, drives it forward and tells the agent where it ended
 * up. MoveTo and WarpPosition both finish with SynchronizePosition, so the agent goes on from the
 * object's position. Either reference may be missing: the plain getters then fall back to zero,
 * and movement calls do nothing.
 */
#include "scene-components/navigation/ManualNavMeshAgent.h"

#include "core/utility/ErrorCheckUtility.h"
#include "core/utility/Vector3Utility.h"
#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/registry/TypeRegistry.h"
#include "scene-components/identifiable/ControlledTransform.h"

namespace CorvaneCore {

void ManualNavMeshAgent::Awake() {
    SetupAgent(navMeshAgent.Get());
    // A walker that can never move is a broken scene: say so once, here, rather than stand still in silence.
    Utility::ErrorBuilder problems = ErrorCheck(std::nullopt);
    // An empty builder means that neither reference is missing.
    if (!problems) return;
    // Joins the problems into one log line. The search may resume at the same index, because the
    // replacement contains no line break.
    for (size_t at = problems->find('\n'); at != std::string::npos; at = problems->find('\n', at))
        problems->replace(at, 1, "; ");
    engine::Logger::Error("ManualNavMeshAgent on '" + GetGameObject()->name + "': " + *problems);
}

void ManualNavMeshAgent::SetupAgent(engine::NavMeshAgent* agent) {
    if (!agent) return;
    // Left on, these would let the agent write the transform itself and compete with the steps
    // made in Move.
    agent->updatePosition = false;
    agent->updateRotation = false;
}

engine::Vector3 ManualNavMeshAgent::Position() const {
    return controlledTransform ? controlledTransform->Position() : engine::Vector3::Zero();
}

engine::Vector3 ManualNavMeshAgent::DeltaPosition() const {
    // The lead of the agent's planned position over the object, which Move uses as the direction
    // to turn to.
    return navMeshAgent ? navMeshAgent->NextPosition() - Position() : engine::Vector3::Zero();
}

engine::Vector3 ManualNavMeshAgent::Destination() const {
    return navMeshAgent ? navMeshAgent->Destination() : engine::Vector3::Zero();
}

bool ManualNavMeshAgent::TrySetDestination(const engine::Vector3& destination) {
    // False stands both for a missing agent and for a destination the agent does not accept.
    return navMeshAgent && navMeshAgent->SetDestination(destination);
}

float ManualNavMeshAgent::MovementSpeed() const { return navMeshAgent ? navMeshAgent->speed : 0.0f; }
void ManualNavMeshAgent::SetMovementSpeed(float value) {
    if (navMeshAgent) navMeshAgent->speed = value;
}
float ManualNavMeshAgent::RotationSpeed() const { return navMeshAgent ? navMeshAgent->angularSpeed : 0.0f; }
void ManualNavMeshAgent::SetRotationSpeed(float value) {
    if (navMeshAgent) navMeshAgent->angularSpeed = value;
}
float ManualNavMeshAgent::MovementAcceleration() const { return navMeshAgent ? navMeshAgent->acceleration : 0.0f; }
void ManualNavMeshAgent::SetMovementAcceleration(float value) {
    if (navMeshAgent) navMeshAgent->acceleration = value;
}
float ManualNavMeshAgent::StoppingDistance() const { return navMeshAgent ? navMeshAgent->stoppingDistance : 0.0f; }
void ManualNavMeshAgent::SetStoppingDistance(float value) {
    if (navMeshAgent) navMeshAgent->stoppingDistance = value;
}

bool ManualNavMeshAgent::IsDestinationReached() const {
    const float stopping = StoppingDistance();
    // Squares are compared, which saves a root, and height is left out: 3 apart in x and 4 in z
    // give 25, just reached with a stopping distance of 5.
    return Utility::Vector3Utility::SquaredDistanceXZ(Position(), Destination()) <= stopping * stopping;
}

void ManualNavMeshAgent::Move() {
    if (!controlledTransform || !navMeshAgent) return;
    const engine::Vector3 delta = DeltaPosition();
    // A zero vector gives no direction to look in, so there is neither a turn nor a step.
    if (delta == engine::Vector3::Zero()) return;
    RotateTowards(delta);
    // The facing after the turn: the object drives where it looks, not along the path.
    Move(controlledTransform->Forward() * (MovementSpeed() * engine::Time::DeltaTime()));
}

// Needs a direction other than zero, which Move checks before it calls this.
void ManualNavMeshAgent::RotateTowards(const engine::Vector3& direction) {
    if (!controlledTransform) return;
    const engine::Quaternion look = engine::Quaternion::LookRotation(direction, Utility::Vector3Utility::up);
    // The turn is capped by speed and frame time: a rotation speed of 120 and a frame time of 0.05
    // allow at most 6 per call, so a sharp bend takes several frames.
    RotateTo(engine::Quaternion::RotateTowards(controlledTransform->Rotation(), look,
                                               RotationSpeed() * engine::Time::DeltaTime()));
}

// The argument is the whole displacement for this call, with the frame time already multiplied in:
// a speed of 4 and a frame time of 0.05 give a step of 0.2.
void ManualNavMeshAgent::Move(const engine::Vector3& velocity) {
    if (velocity != engine::Vector3::Zero()) MoveTo(Position() + velocity);
}

void ManualNavMeshAgent::MoveTo(const engine::Vector3& position) {
    if (!controlledTransform) return;
    controlledTransform->SetPosition(position);
    SynchronizePosition();
}

void ManualNavMeshAgent::WarpPosition(const engine::Vector3& position) {
    if (!controlledTransform) return;
    // Differs from MoveTo in using the transform's warp. The agent still has to be brought along,
    // or DeltaPosition would point back towards the old place.
    controlledTransform->WarpPosition(position);
    SynchronizePosition();
}

void ManualNavMeshAgent::RotateTo(const engine::Quaternion& rotation) {
    if (controlledTransform) controlledTransform->SetRotation(rotation);
}

void ManualNavMeshAgent::SynchronizePosition() {
    // Sends the position read back from the transform, not the one that was requested, so the
    // agent starts from what the transform reports.
    if (navMeshAgent) navMeshAgent->SetNextPosition(Position());
}

Utility::ErrorBuilder ManualNavMeshAgent::ErrorCheck(Utility::ErrorBuilder builder) {
    // Both checks run whatever the first one finds, so one message can name both missing
    // references.
    builder = Utility::ErrorCheckUtility::AddToBuilderNotNull(std::move(builder), navMeshAgent, "Nav Mesh Agent");
    return Utility::ErrorCheckUtility::AddToBuilderNotNull(std::move(builder), controlledTransform,
                                                           "Controlled Transform");
}

void ManualNavMeshAgent::RegisterType(engine::TypeRegistry& registry) {
    using Self = ManualNavMeshAgent;
    // Move is overloaded, so the cast is needed to pick the version without arguments for the
    // registry.
    registry.Register<Self, engine::Behaviour>("ManualNavMeshAgent")
        .Field("controlledTransform", &Self::controlledTransform)
        .Field("navMeshAgent", &Self::navMeshAgent)
        .Method("Move", static_cast<void (Self::*)()>(&Self::Move));
}

}  // namespace CorvaneCore
