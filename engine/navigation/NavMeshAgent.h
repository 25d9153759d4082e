#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshPath.h"

namespace engine {

class TypeRegistry;

// Follows paths over the runtime's navigation mesh. The agent keeps a simulated position on the mesh (its next
// position) and moves it each frame, after the Update calls, towards the next corner of its path: it speeds up by
// `acceleration` to `speed`, brakes to stop at the destination (with `autoBraking`) and stops once the path's end
// is within `stoppingDistance`. With `updatePosition` it puts its object there (raised by `baseOffset`); with
// `updateRotation` it turns the object towards where it goes by at most `angularSpeed` degrees a second. With
// either switch off a script does that part itself, reading NextPosition and writing it back when it moved the
// object elsewhere.
class NavMeshAgent : public Behaviour {
public:
    NavMeshAgent();
    ~NavMeshAgent() override;

    float speed = 3.5f;           // units per second
    float angularSpeed = 120.0f;  // degrees per second
    float acceleration = 8.0f;    // units per second per second
    float stoppingDistance = 0.0f;
    bool autoBraking = true;
    float baseOffset = 0.0f;  // the object stands this high above the mesh
    bool updatePosition = true;
    bool updateRotation = true;

    // Plans a path from the agent's position to the destination: true when one was found (complete, or partial to
    // the reachable point nearest the destination: PathStatus says which). False, with the path dropped, when
    // there is no mesh or the agent or the destination is off it.
    bool SetDestination(const Vector3& target);
    Vector3 Destination() const { return destination_; }
    // The simulated position on the mesh.
    Vector3 NextPosition() const;
    // Moves the simulated position towards `position` over the mesh (it stays on the mesh, stopped by walls).
    void SetNextPosition(const Vector3& position);
    // Puts the agent (and its object) at the point of the mesh nearest `position`, keeping its destination.
    bool Warp(const Vector3& position);
    void ResetPath();
    bool HasPath() const { return hasPath_; }
    NavMeshPathStatus PathStatus() const { return status_; }
    // The path still ahead, as corners from the agent's position to the end.
    NavMeshPath Path() const;
    // Along the path still ahead; 0 without a path.
    float RemainingDistance() const;
    Vector3 Velocity() const { return velocity_; }
    // A stopped agent keeps its path but does not move along it.
    bool IsStopped() const { return stopped_; }
    void SetIsStopped(bool stopped);
    // True once the agent stands on the current mesh.
    bool IsOnNavMesh() const;

    void OnEnable() override;
    void OnDisable() override;

    static void RegisterType(TypeRegistry& registry);

private:
    friend class NavigationSystem;
    // Called by the navigation system: a frame's step, and a new mesh to be placed on again.
    void InternalStep(float deltaTime);
    void InternalMeshChanged() { placedVersion_ = -1; }

    struct Corridor;
    bool EnsurePlaced();
    bool Plan();

    std::unique_ptr<Corridor> corridor_;
    Vector3 destination_;
    Vector3 velocity_;
    Vector3 lastWritten_;
    int placedVersion_ = -1;
    bool hasPath_ = false;
    bool stopped_ = false;
    bool wroteTransform_ = false;
    bool warnedOffMesh_ = false;
    NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
};

}  // namespace engine
