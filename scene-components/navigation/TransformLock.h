#pragma once

#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::Identifiable {
class ControlledTransform;
}

// Pins its object's position, rotation or both to fixed values, in world space or local to the parent, applied
// again every frame (or, with `lateUpdate`, after every frame's updates) whenever the object has left them.
// Disabling it stops the pinning.
//
// When the object has a ControlledTransform, the lock reads and sets the pose through it, so a rigid body under it
// is pinned as a body; the pin is a warp (at once, never an interpolated move), since a value that arrived only at
// the next physics step would not hold for the frame. Without one it sets the transform.
class TransformLock : public engine::Behaviour {
public:
    bool hasTargetPosition = false;
    engine::Vector3 targetPosition;
    bool hasTargetRotation = false;
    engine::Quaternion targetRotation = engine::Quaternion::Identity();
    bool localSpace = false;
    bool lateUpdate = false;

    // The lock's value, or none while that lock is off. Setting a value locks to it; setting none unlocks and
    // keeps the old value.
    std::optional<engine::Vector3> TargetPosition() const;
    void SetTargetPosition(const std::optional<engine::Vector3>& value);
    std::optional<engine::Quaternion> TargetRotation() const;
    void SetTargetRotation(const std::optional<engine::Quaternion>& value);
    // The locked value, else the object's own (local with localSpace, else world).
    engine::Vector3 Position() const;
    engine::Quaternion Rotation() const;

    // The position step, then the rotation step.
    void Apply();

    void Update() override;
    void LateUpdate() override;

    static void RegisterType(engine::TypeRegistry& registry);

private:
    CorvaneCore::Identifiable::ControlledTransform* Controlled() const;
    engine::Vector3 CurrentPosition() const;
    engine::Quaternion CurrentRotation() const;
};
