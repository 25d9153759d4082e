#pragma once

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace CorvaneCore::Utility {

// Conversions through a transform's parent; without a transform or a parent the world is the parent.
class TransformExtensions {
public:
    static engine::Vector3 ParentTransformPoint(const engine::Transform* transform, const engine::Vector3& point);
    static engine::Vector3 ParentInverseTransformPoint(const engine::Transform* transform,
                                                       const engine::Vector3& point);
    static engine::Quaternion ParentRotation(const engine::Transform* transform);
    static engine::Quaternion ParentTransformRotation(const engine::Transform* transform,
                                                      const engine::Quaternion& rotation);
};

}  // namespace CorvaneCore::Utility
