/*
 * Turns an end point set in scene data into a world position for a given moving object.
 * GetDestination picks the calculation by type, takes the vector from the subclass and lets
 * UpdateY settle the height, while ErrorCheck looks for a Transform target that cannot be used. No
 * result is stored, so the answer follows the target and the source as they are at the call.
 */
#include "scene-components/interpolation/MoveTarget.h"

#include "core/utility/ErrorCheckUtility.h"
#include "engine/core/GameObject.h"
#include "engine/registry/TypeRegistry.h"

namespace CorvaneCore {

engine::Vector3 MoveTarget::TransformPosition() const {
    const engine::Transform* target = transformTarget.Get();
    return target ? target->Position() : engine::Vector3::Zero();
}

engine::Vector3 MoveTarget::UpdateY(const engine::Vector3& value, const engine::Transform* source) const {
    // Without a source there is no height to borrow, so the value keeps its own even with ignoreY.
    if (!source || !ignoreY) return value;
    return UpdateY(value, source->Position().y);
}

engine::Vector3 MoveTarget::UpdateY(const engine::Vector3& value, float sourceY) const {
    if (!ignoreY) return value;
    return engine::Vector3(value.x, sourceY, value.z);
}

engine::Vector3 MoveTarget::GetDestination(const engine::Transform* source) const {
    switch (type) {
        // The offset is added after the height is replaced, so its y still counts: target y 5,
        // source y 1 and offset y 2 give 3 with ignoreY and 7 without.
        case MoveTargetType::Transform: return UpdateY(TransformPosition(), source) + PositionVector();
        case MoveTargetType::WorldPosition: return UpdateY(PositionVector(), source);
        case MoveTargetType::LocalPosition: {
            const engine::Vector3 local = PositionVector();
            // Here the height is replaced last. Without a source the local vector is taken as a
            // world position.
            return UpdateY(source ? source->TransformPoint(local) : local, source);
        }
    }
    // Reached only when type holds a number outside the three enumerators.
    return PositionVector();
}

Utility::ErrorBuilder MoveTarget::ErrorCheck(Utility::ErrorBuilder builder, const engine::Transform* source) const {
    if (type != MoveTargetType::Transform) return builder;
    const engine::Transform* target = transformTarget.Get();
    if (!target)
        return Utility::ErrorCheckUtility::AddToBuilderFormat(std::move(builder), "No transform target selected.", {});
    if (source && (target == source || target->IsChildOf(source))) {
        const engine::GameObject* targetObject = target->GetGameObject();
        const engine::GameObject* sourceObject = source->GetGameObject();
        return Utility::ErrorCheckUtility::AddToBuilderFormat(
            std::move(builder), "{0} is equal to/child of {1} and can not be used as the target.",
            {targetObject ? targetObject->name : std::string(), sourceObject ? sourceObject->name : std::string()});
    }
    return builder;
}

void MoveTarget::RegisterType(engine::TypeRegistry& registry) {
    // These numbers repeat those of the enum and have to change together with it.
    registry.Enum<MoveTargetType>("MoveTarget.MoveTargetType",
                                  {{"Transform", 0}, {"WorldPosition", 1}, {"LocalPosition", 2}});
    registry.Register<MoveTarget>("MoveTarget");
}

}  // namespace CorvaneCore
