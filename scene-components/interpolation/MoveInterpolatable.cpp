/*
 * Places a controlled transform on the straight line between two end points according to a
 * progress value. The channel, SetState and direct callers all meet in SetT, which works out both
 * end points, sets the position and keeps the progress. Each position is computed from the
 * progress alone and not from the previous step, so small steps do not add up errors. Awake has to
 * run before SetT when an end point is a LocalPosition, because EndPoint then answers from what
 * Awake stored.
 */
#include "scene-components/interpolation/MoveInterpolatable.h"

#include "core/utility/ErrorCheckUtility.h"
#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/registry/TypeRegistry.h"
#include "scene-components/identifiable/ControlledTransform.h"
#include "scene-components/identifiable/ControlledTransformExtensions.h"
#include "scene-components/interpolation/DelegateInterpolatee.h"
#include "scene-components/interpolation/InterpolateeDictionary.h"

namespace CorvaneCore::Interpolation {

using Identifiable::ControlledTransform;
using Identifiable::ControlledTransformExtensions;

engine::Vector3 MoveInterpolatable::EndPoint(const BehaviourMoveTarget& target, const engine::Vector3& cached) const {
    // Worked out again from the moving object, a local point would shift with every step and the
    // object would chase it.
    if (target.type == MoveTarget::MoveTargetType::LocalPosition) return cached;
    // With ignoreY the height comes from the moving object as it stands now, not as it stood at
    // creation.
    return target.GetDestination(ControlledTransformExtensions::GetTransform(controlledTransform.Get()));
}

engine::Vector3 MoveInterpolatable::OriginPosition() const { return EndPoint(origin, originPosition_); }

engine::Vector3 MoveInterpolatable::DestinationPosition() const { return EndPoint(destination, destinationPosition_); }

bool MoveInterpolatable::IsEndPointDynamic() const {
    return origin.type == MoveTarget::MoveTargetType::Transform ||
           destination.type == MoveTarget::MoveTargetType::Transform;
}

void MoveInterpolatable::SetT(float newT) {
    // Without a controlled transform there is nothing to move; the progress is still kept, so the record and
    // the channel read back what was set.
    if (ControlledTransform* moved = controlledTransform.Get()) {
        // Both end points are taken before the position changes, since either may depend on where
        // the object is.
        const engine::Vector3 from = OriginPosition();
        const engine::Vector3 to = DestinationPosition();
        // From x = 2 to x = 10, a progress of 0.25 gives 4 and a progress of 1.5 gives 14.
        moved->SetPosition(from + (to - from) * newT);
    }
    t_ = newT;
}

void MoveInterpolatable::EnsureControlledTransform() {
    if (!controlledTransform) controlledTransform = GetGameObject()->GetComponentInChildren<ControlledTransform>(true);
}

Utility::ErrorBuilder MoveInterpolatable::ErrorCheck(Utility::ErrorBuilder builder) {
    builder = Utility::ErrorCheckUtility::AddToBuilder(std::move(builder), controlledTransform);
    const engine::Transform* source = ControlledTransformExtensions::GetTransform(controlledTransform.Get());
    builder = origin.ErrorCheck(std::move(builder), source);
    return destination.ErrorCheck(std::move(builder), source);
}

void MoveInterpolatable::GetState(State::IWriter& writer) const { WriteT(writer, t_); }

// A record is applied as an ordinary move with the end points of this moment, so if a Transform
// target has moved since, the same record gives another position.
void MoveInterpolatable::SetState(State::IReader& reader) { SetT(ReadT(reader)); }

void MoveInterpolatable::Awake() {
    const ControlledTransform* moved = controlledTransform.Get();
    if (!moved) {
        engine::Logger::Error("Missing Controlled Transform");
        return;
    }
    // Stored for every type of end point, though EndPoint reads the stored value back for
    // LocalPosition alone.
    originPosition_ = origin.GetDestination(moved->GetTransform());
    destinationPosition_ = destination.GetDestination(moved->GetTransform());
}

std::shared_ptr<IInterpolateeCollection> MoveInterpolatable::GetInterpolatees() {
    auto channels = std::make_shared<InterpolateeDictionary>();
    // Both callbacks capture the component by pointer and are valid only while it exists. Setting
    // goes through SetT, so a driver moves the object and the progress together.
    channels->Add(0, std::make_shared<DelegateInterpolatee>(
                         "Move", false, [this] { return t_; }, [this](float value) { SetT(value); }));
    return channels;
}

void MoveInterpolatable::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<MoveInterpolatable, InterpolateableStateBehaviour>("MoveInterpolatable")
        .Field("controlledTransform", &MoveInterpolatable::controlledTransform)
        .Field("origin", &MoveInterpolatable::origin)
        .Field("destination", &MoveInterpolatable::destination)
        .Field("t", &MoveInterpolatable::t_);
}

}  // namespace CorvaneCore::Interpolation
