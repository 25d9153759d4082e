/*
 * Holds an object's pose by comparing it with the stored targets each frame and writing only where
 * the two differ. Update and LateUpdate both lead to Apply, and lateUpdate picks which of them
 * acts. Reading and writing take the same route, through the ControlledTransform if the object has
 * one and else through the plain transform, and use the same space, so the comparison is between
 * like values.
 */
#include "scene-components/navigation/TransformLock.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/registry/TypeRegistry.h"
#include "scene-components/identifiable/ControlledTransform.h"

using CorvaneCore::Identifiable::ControlledTransform;

std::optional<engine::Vector3> TransformLock::TargetPosition() const {
    return hasTargetPosition ? std::optional<engine::Vector3>(targetPosition) : std::nullopt;
}

void TransformLock::SetTargetPosition(const std::optional<engine::Vector3>& value) {
    hasTargetPosition = value.has_value();
    if (value) targetPosition = *value;
}

std::optional<engine::Quaternion> TransformLock::TargetRotation() const {
    return hasTargetRotation ? std::optional<engine::Quaternion>(targetRotation) : std::nullopt;
}

void TransformLock::SetTargetRotation(const std::optional<engine::Quaternion>& value) {
    hasTargetRotation = value.has_value();
    if (value) targetRotation = *value;
}

// Looked up again at each call, so a ControlledTransform added or removed at run time changes the
// route with no cached pointer to reset.
ControlledTransform* TransformLock::Controlled() const { return GetGameObject()->GetComponent<ControlledTransform>(); }

engine::Vector3 TransformLock::CurrentPosition() const {
    if (const ControlledTransform* controlled = Controlled())
        return localSpace ? controlled->LocalPosition() : controlled->Position();
    return localSpace ? GetTransform()->LocalPosition() : GetTransform()->Position();
}

engine::Quaternion TransformLock::CurrentRotation() const {
    if (const ControlledTransform* controlled = Controlled())
        return localSpace ? controlled->LocalRotation() : controlled->Rotation();
    return localSpace ? GetTransform()->LocalRotation() : GetTransform()->Rotation();
}

// Gives the target even between setting it and the next Apply, while the object may still be
// elsewhere.
engine::Vector3 TransformLock::Position() const { return hasTargetPosition ? targetPosition : CurrentPosition(); }

engine::Quaternion TransformLock::Rotation() const { return hasTargetRotation ? targetRotation : CurrentRotation(); }

void TransformLock::Apply() {
    ControlledTransform* controlled = Controlled();
    engine::Transform* transform = GetTransform();
    // The comparison spares a warp in frames where the object is already in place.
    if (hasTargetPosition && CurrentPosition() != targetPosition) {
        if (controlled && localSpace) controlled->WarpPositionLocal(targetPosition);
        else if (controlled) controlled->WarpPosition(targetPosition);
        else if (localSpace) transform->SetLocalPosition(targetPosition);
        else transform->SetPosition(targetPosition);
    }
    // The rotation is read after the position step, so it is the pose as that step left it.
    if (hasTargetRotation && !(CurrentRotation() == targetRotation)) {
        if (controlled && localSpace) controlled->WarpRotationLocal(targetRotation);
        else if (controlled) controlled->WarpRotation(targetRotation);
        else if (localSpace) transform->SetLocalRotation(targetRotation);
        else transform->SetRotation(targetRotation);
    }
}

void TransformLock::Update() {
    if (!lateUpdate) Apply();
}

void TransformLock::LateUpdate() {
    if (lateUpdate) Apply();
}

void TransformLock::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<TransformLock, engine::Behaviour>("TransformLock")
        .Field("hasTargetPosition", &TransformLock::hasTargetPosition)
        .Field("targetPosition", &TransformLock::targetPosition)
        .Field("hasTargetRotation", &TransformLock::hasTargetRotation)
        .Field("targetRotation", &TransformLock::targetRotation)
        .Field("localSpace", &TransformLock::localSpace)
        .Field("lateUpdate", &TransformLock::lateUpdate);
}
