#pragma once

#include <cstdint>

#include "core/utility/IErrorCheck.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore {

// An end point of a move: a scene object's position (plus an offset), a fixed world position, or a position in
// the moving object's own space. Set in scene data.
class MoveTarget {
public:
    enum class MoveTargetType : int32_t { Transform = 0, WorldPosition = 1, LocalPosition = 2 };

    virtual ~MoveTarget() = default;

    // The height of the result is the moving object's own.
    bool ignoreY = false;
    engine::Ref<engine::Transform> transformTarget;
    MoveTargetType type = MoveTargetType::Transform;

    // The offset (Transform), the world position (WorldPosition) or the point in the source's space
    // (LocalPosition).
    virtual engine::Vector3 PositionVector() const = 0;

    // The target's world position; zero without one.
    engine::Vector3 TransformPosition() const;
    // With ignoreY and a source, the value at the source's world height; else the value.
    engine::Vector3 UpdateY(const engine::Vector3& value, const engine::Transform* source) const;
    engine::Vector3 UpdateY(const engine::Vector3& value, float sourceY) const;
    // The world position of the end point for a move of `source`:
    // - Transform: the target's position (at the source's height with ignoreY) plus PositionVector;
    // - WorldPosition: PositionVector (at the source's height with ignoreY);
    // - LocalPosition: PositionVector taken from the source's space to the world (then the height as above).
    engine::Vector3 GetDestination(const engine::Transform* source) const;

    // For a Transform end point: "No transform target selected." without a target, and a line when the target is
    // the moving object itself or lies below it (the end point would move with the move).
    Utility::ErrorBuilder ErrorCheck(Utility::ErrorBuilder builder, const engine::Transform* source) const;

    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore
