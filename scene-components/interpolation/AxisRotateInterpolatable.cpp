/*
 * Turns a controlled transform about an axis in proportion to a progress value, along two paths.
 * The channel and SetT go through ChangeT, which adds only the difference from the last progress,
 * while a record goes through SetState, which rebuilds the whole rotation from the pose stored by
 * Awake. Both leave the new progress in t_, from which the next difference is taken. Awake has to
 * run before SetState, or the rebuild starts from the identity rotation.
 */
#include "scene-components/interpolation/AxisRotateInterpolatable.h"

#include "core/utility/ErrorCheckUtility.h"
#include "core/utility/TransformExtensions.h"
#include "engine/registry/TypeRegistry.h"
#include "scene-components/identifiable/ControlledTransform.h"
#include "scene-components/identifiable/ControlledTransformExtensions.h"
#include "scene-components/interpolation/DelegateInterpolatee.h"
#include "scene-components/interpolation/InterpolateeDictionary.h"

namespace CorvaneCore::Interpolation {

using Identifiable::ControlledTransform;
using Identifiable::ControlledTransformExtensions;

float AxisRotateInterpolatable::Angle(float t) const {
    // The direction enters as its enum number, a factor on the angle, so the numeric values matter
    // here. With 360 degrees, t = 0.25 gives 90 times that factor.
    return degrees * t * static_cast<float>(static_cast<int>(direction));
}

void AxisRotateInterpolatable::ChangeT(float newT) {
    // Without a controlled transform there is nothing to turn; the progress is still kept.
    if (ControlledTransform* turned = controlledTransform.Get())
        turned->RotateAroundAxis(axis, Angle(newT) - Angle(t_));
    // Stored last, because the difference above needs the old progress: going from 0.25 to 0.5 of
    // 360 degrees turns by 90, not by 180.
    t_ = newT;
}

Utility::ErrorBuilder AxisRotateInterpolatable::ErrorCheck(Utility::ErrorBuilder builder) {
    using Utility::ErrorCheckUtility;
    builder = ErrorCheckUtility::AddToBuilder(std::move(builder), controlledTransform);
    builder = ErrorCheckUtility::AddToBuilderEnum(std::move(builder), axis);
    builder = ErrorCheckUtility::AddToBuilderEnum(std::move(builder), direction);
    return ErrorCheckUtility::AddToBuilderPositive(std::move(builder), degrees, "Degrees");
}

void AxisRotateInterpolatable::GetState(State::IWriter& writer) const { WriteT(writer, t_); }

void AxisRotateInterpolatable::SetState(State::IReader& reader) {
    const float recorded = ReadT(reader);
    if (ControlledTransform* turned = controlledTransform.Get()) {
        // The turn about the axis as it stands now (a local axis is the parent's), applied to the creation
        // rotation taken into world space through the parent.
        const engine::Quaternion parent = Utility::TransformExtensions::ParentRotation(turned->GetTransform());
        // The creation rotation already contains the turn for creationT_, so only the rest is
        // added: created at 0.25 and recorded at 0.75, 360 degrees leave 180 to turn.
        const engine::Quaternion turn =
            engine::Quaternion::AngleAxis(Angle(recorded) - Angle(creationT_), turned->GetVector3Axis(axis));
        turned->WarpRotation(turn * parent * creationRotation_);
    }
    t_ = recorded;
}

void AxisRotateInterpolatable::Awake() {
    // The progress can come from scene data and need not be 0, so the rotation is stored together
    // with the progress it belongs to.
    creationT_ = t_;
    if (const ControlledTransform* turned = controlledTransform.Get())
        creationRotation_ = turned->GetTransform()->LocalRotation();
}

std::shared_ptr<IInterpolateeCollection> AxisRotateInterpolatable::GetInterpolatees() {
    auto channels = std::make_shared<InterpolateeDictionary>();
    // The need for fixed steps is settled here once, as the base class keeps the collection. The
    // callbacks hold a plain this and must not be called after the component is gone.
    channels->Add(0, std::make_shared<DelegateInterpolatee>(
                         "Rotate", ControlledTransformExtensions::RequiresFixedUpdate(controlledTransform.Get()),
                         [this] { return t_; }, [this](float value) { ChangeT(value); }));
    return channels;
}

void AxisRotateInterpolatable::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<AxisRotateInterpolatable, InterpolateableStateBehaviour>("AxisRotateInterpolatable")
        .Field("controlledTransform", &AxisRotateInterpolatable::controlledTransform)
        .Field("axis", &AxisRotateInterpolatable::axis)
        .Field("direction", &AxisRotateInterpolatable::direction)
        .Field("degrees", &AxisRotateInterpolatable::degrees)
        .Field("t", &AxisRotateInterpolatable::t_);
}

}  // namespace CorvaneCore::Interpolation
