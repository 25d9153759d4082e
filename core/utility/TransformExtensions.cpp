/*
 * Applies the parent's part of a transform to points and rotations, so that a value given relative
 * to the parent can be turned into a world value and points can be turned back. Each method first
 * handles a missing transform or parent, and then leaves its input as it is.
 */
#include "core/utility/TransformExtensions.h"

namespace CorvaneCore::Utility {

engine::Vector3 TransformExtensions::ParentTransformPoint(const engine::Transform* transform,
                                                          const engine::Vector3& point) {
    if (!transform || !transform->Parent()) return point;
    return transform->Parent()->TransformPoint(point);
}

engine::Vector3 TransformExtensions::ParentInverseTransformPoint(const engine::Transform* transform,
                                                                 const engine::Vector3& point) {
    if (!transform || !transform->Parent()) return point;
    return transform->Parent()->InverseTransformPoint(point);
}

engine::Quaternion TransformExtensions::ParentRotation(const engine::Transform* transform) {
    if (!transform || !transform->Parent()) return engine::Quaternion::Identity();
    return transform->Parent()->Rotation();
}

engine::Quaternion TransformExtensions::ParentTransformRotation(const engine::Transform* transform,
                                                                const engine::Quaternion& rotation) {
    // Parent on the left: the given rotation applies first, then the parent's. Without a parent
    // the left side is the identity.
    return ParentRotation(transform) * rotation;
}

}  // namespace CorvaneCore::Utility
