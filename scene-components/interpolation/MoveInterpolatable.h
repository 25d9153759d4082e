#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "scene-components/interpolation/BehaviourMoveTarget.h"
#include "scene-components/interpolation/InterpolateableStateBehaviour.h"

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::Identifiable {
class ControlledTransform;
}

namespace CorvaneCore::Interpolation {

// Moves an object between two end points by its progress T: the controlled transform's position is
// origin + (destination - origin) x T, an ordinary move (a rigid body may interpolate it). T is not limited, so
// values outside 0..1 go on past the end points. Published as the channel "Move" (id 0); the record holds T.
//
// LocalPosition end points are worked out once at creation, so they stay where they were relative to the object
// then; Transform and WorldPosition end points are worked out at every move, so a Transform end point follows its
// target.
class MoveInterpolatable : public InterpolateableStateBehaviour {
public:
    engine::Ref<Identifiable::ControlledTransform> controlledTransform;
    BehaviourMoveTarget origin;
    BehaviourMoveTarget destination;

    float T() const { return t_; }
    void SetT(float newT);

    engine::Vector3 OriginPosition() const;
    engine::Vector3 DestinationPosition() const;
    // True when an end point follows a scene object (type Transform).
    bool IsEndPointDynamic() const;
    // Takes the first ControlledTransform on the object or below it when none is set.
    void EnsureControlledTransform();

    // The controlled transform ("Missing ControlledTransform", else its own checks), then both end points.
    Utility::ErrorBuilder ErrorCheck(Utility::ErrorBuilder builder) override;

    void GetState(State::IWriter& writer) const override;
    void SetState(State::IReader& reader) override;

    void Awake() override;

    static void RegisterType(engine::TypeRegistry& registry);

protected:
    std::shared_ptr<IInterpolateeCollection> GetInterpolatees() override;

private:
    engine::Vector3 EndPoint(const BehaviourMoveTarget& target, const engine::Vector3& cached) const;

    engine::Vector3 originPosition_;
    engine::Vector3 destinationPosition_;
    float t_ = 0.0f;
};

}  // namespace CorvaneCore::Interpolation
