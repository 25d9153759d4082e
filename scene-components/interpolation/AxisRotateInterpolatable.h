#pragma once

#include <memory>

#include "core/utility/Axis.h"
#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "scene-components/interpolation/InterpolateableStateBehaviour.h"

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::Identifiable {
class ControlledTransform;
}

namespace CorvaneCore::Interpolation {

// Turns an object about an axis by a share of a fixed angle: at progress T the object stands turned by
// degrees x T (clockwise or against) from where it stood at T = 0. Setting T turns by the change of T only,
// through the controlled transform's ordinary turn (a rigid body may interpolate it). Published as the channel
// "Rotate" (id 0), which must be driven in physics steps when a rigid body is turned; the record holds T.
//
// Reading a record sets the turn for the recorded T outright, from the local rotation the object had at creation
// (less the turn of the T it was created with), as a warp: reading the same record twice, or together with the
// object's ControlledTransform record in either order, leaves the object in the same pose.
class AxisRotateInterpolatable : public InterpolateableStateBehaviour {
public:
    engine::Ref<Identifiable::ControlledTransform> controlledTransform;
    Axis axis = Axis::LocalYAxis;
    RotationDirection direction = RotationDirection::Clockwise;
    float degrees = 360.0f;

    float T() const { return t_; }
    void SetT(float newT) { ChangeT(newT); }
    // Turns by (degrees x newT - degrees x T) in the chosen direction, then keeps newT.
    void ChangeT(float newT);

    // The controlled transform as for a move, "Invalid Axis", "Invalid RotationDirection", and
    // "Degrees must be positve" unless degrees > 0.
    Utility::ErrorBuilder ErrorCheck(Utility::ErrorBuilder builder) override;

    void GetState(State::IWriter& writer) const override;
    void SetState(State::IReader& reader) override;

    void Awake() override;

    static void RegisterType(engine::TypeRegistry& registry);

protected:
    std::shared_ptr<IInterpolateeCollection> GetInterpolatees() override;

private:
    float Angle(float t) const;

    engine::Quaternion creationRotation_ = engine::Quaternion::Identity();  // local, at creationT_
    float creationT_ = 0.0f;
    float t_ = 0.0f;
};

}  // namespace CorvaneCore::Interpolation
