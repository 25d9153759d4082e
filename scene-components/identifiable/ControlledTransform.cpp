/*
 * Moves, turns and scales an object, through its Rigidbody when one is set and otherwise through
 * its transform, and records its local pose as differences from the one found in Awake. Local and
 * axis-based setters work out a world value first and then pass it to SetPosition, SetRotation or
 * their Warp counterparts, where body or transform is chosen. Start connects an optional animator,
 * whose motion enters by the same setters. Awake must run before a record is written or read,
 * because values left out of a record are taken from the pose it stored.
 */
#include "scene-components/identifiable/ControlledTransform.h"

#include "core/state/BooleanPacker.h"
#include "core/state/IReader.h"
#include "core/state/IWriter.h"
#include "core/utility/ErrorCheckUtility.h"
#include "core/utility/TransformExtensions.h"
#include "core/utility/Vector3Utility.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/ui/canvas/RectTransform.h"
#include "scene-components/identifiable/ControlledAnimator.h"
#include "scene-components/identifiable/ControlledObject.h"

namespace CorvaneCore::Identifiable {

using engine::Quaternion;
using engine::Vector3;
using State::BooleanPacker;
using Utility::TransformExtensions;

namespace {
// Every constraint flag fits in the record's one byte.
constexpr int CONSTRAINT_BITS = static_cast<int>(engine::RigidbodyConstraints::FreezeAll);
// Stops the build if FreezeAll ever needs more than eight bits, since GetState would then cut off
// flags.
static_assert(CONSTRAINT_BITS <= 0xff);
}  // namespace

// ---------------------------------------------------------------- events

Utility::OnTransformChildrenChangedEventForwarder* ControlledTransform::OnTransformChildrenChangedEventForwarder() {
    return childrenChanged_.Forwarder(GetGameObject());
}

Utility::OnTransformParentChangedEventForwarder* ControlledTransform::OnTransformParentChangedEventForwarder() {
    return parentChanged_.Forwarder(GetGameObject());
}

void ControlledTransform::AddOnTransformChildrenChanged(const TransformHandler& handler) {
    // The host is this component's own object, not the body's, so the children watched are those
    // of the transform this component sits on.
    childrenChanged_.Add(GetGameObject(), handler);
}

void ControlledTransform::RemoveOnTransformChildrenChanged(const TransformHandler& handler) {
    childrenChanged_.Remove(handler);
}

void ControlledTransform::AddOnTransformParentChanged(const TransformHandler& handler) {
    parentChanged_.Add(GetGameObject(), handler);
}

void ControlledTransform::RemoveOnTransformParentChanged(const TransformHandler& handler) {
    parentChanged_.Remove(handler);
}

// ---------------------------------------------------------------- the wrapped body

engine::Object* ControlledTransform::ControlledObject() const { return rigidbody.Get(); }

// Clearing the body with null makes the position and rotation setters fall back to the transform.
// The pose and constraints stored in Awake are not taken again for a new body.
bool ControlledTransform::SetControlledObject(engine::Object* value) { return ControlledObject::Set(rigidbody, value); }

engine::Rigidbody* ControlledTransform::Rigidbody() const { return rigidbody.Get(); }

// ---------------------------------------------------------------- world space

Vector3 ControlledTransform::Position() const {
    // Reads from the same object that SetPosition writes to, so adding an offset to Position and
    // setting the result stays consistent.
    if (const engine::Rigidbody* body = Rigidbody()) return body->Position();
    return GetTransform()->Position();
}

// allowRigidbodyInterpolation matters only with a body: it selects MovePosition over placing the
// body directly. WarpPosition is the way to place it directly whatever that setting says.
void ControlledTransform::SetPosition(const Vector3& position) {
    engine::Rigidbody* body = Rigidbody();
    if (!body) GetTransform()->SetPosition(position);
    else if (allowRigidbodyInterpolation) body->MovePosition(position);
    else body->SetPosition(position);
}

Quaternion ControlledTransform::Rotation() const {
    if (const engine::Rigidbody* body = Rigidbody()) return body->Rotation();
    return GetTransform()->Rotation();
}

void ControlledTransform::SetRotation(const Quaternion& rotation) {
    engine::Rigidbody* body = Rigidbody();
    if (!body) GetTransform()->SetRotation(rotation);
    else if (allowRigidbodyInterpolation) body->MoveRotation(rotation);
    else body->SetRotation(rotation);
}

// Same choice between body and transform as SetPosition, but allowRigidbodyInterpolation is not
// consulted, which suits jumps that should not be blended.
void ControlledTransform::WarpPosition(const Vector3& position) {
    if (engine::Rigidbody* body = Rigidbody()) body->SetPosition(position);
    else GetTransform()->SetPosition(position);
}

void ControlledTransform::WarpRotation(const Quaternion& rotation) {
    if (engine::Rigidbody* body = Rigidbody()) body->SetRotation(rotation);
    else GetTransform()->SetRotation(rotation);
}

// Comes from the transform even when a body is set, unlike Rotation, which asks the body.
Vector3 ControlledTransform::Forward() const { return GetTransform()->Forward(); }

void ControlledTransform::SetForward(const Vector3& forward) {
    // The up direction is fixed, so any roll the object had about its forward axis is not kept.
    // WarpForward with an upwards argument lets the caller choose it.
    SetRotation(Quaternion::LookRotation(forward, Vector3::Up()));
}

void ControlledTransform::WarpForward(const Vector3& forward) { WarpForward(forward, Utility::Vector3Utility::up); }

void ControlledTransform::WarpForward(const Vector3& forward, const Vector3& upwards) {
    WarpRotation(Quaternion::LookRotation(forward, upwards));
}

// ---------------------------------------------------------------- local space

Vector3 ControlledTransform::LocalPosition() const { return GetTransform()->LocalPosition(); }

// A body is placed in world space, so the local value is first converted through the parent.
// Writing the transform's local position instead would bypass the body and its interpolation
// setting.
void ControlledTransform::SetLocalPosition(const Vector3& position) {
    SetPosition(TransformExtensions::ParentTransformPoint(GetTransform(), position));
}

Quaternion ControlledTransform::LocalRotation() const { return GetTransform()->LocalRotation(); }

// Converted to a world rotation through the parent for the same reason as the local position.
void ControlledTransform::SetLocalRotation(const Quaternion& rotation) {
    SetRotation(TransformExtensions::ParentTransformRotation(GetTransform(), rotation));
}

void ControlledTransform::WarpPositionLocal(const Vector3& position) {
    WarpPosition(TransformExtensions::ParentTransformPoint(GetTransform(), position));
}

void ControlledTransform::WarpRotationLocal(const Quaternion& rotation) {
    WarpRotation(TransformExtensions::ParentTransformRotation(GetTransform(), rotation));
}

Vector3 ControlledTransform::LocalScale() const { return GetTransform()->LocalScale(); }

// Scale has no body path, so it is written to the transform directly in both cases.
void ControlledTransform::SetLocalScale(const Vector3& scale) { GetTransform()->SetLocalScale(scale); }

Quaternion ControlledTransform::GetRotation(engine::Space space) const {
    switch (space) {
        case engine::Space::World: return Rotation();
        case engine::Space::Self: return LocalRotation();
    }
    // Reached only by a value that is neither World nor Self, for example a number cast to the
    // enum.
    return Quaternion::Identity();
}

// ---------------------------------------------------------------- axes

Vector3 ControlledTransform::GetVector3Axis(Axis axis) const {
    const Vector3 unit = AxisExtensions::GetVector(axis);
    // A Self axis is turned by the parent's rotation, not by the object's own. It therefore stays
    // put while the object turns about it: under a parent turned 90 degrees, the axis is turned by
    // those 90 degrees whatever the object's own rotation is.
    if (AxisExtensions::GetSpace(axis) == engine::Space::Self)
        return TransformExtensions::ParentRotation(GetTransform()) * unit;
    return unit;
}

void ControlledTransform::RotateAroundAxis(Axis axis, float deltaDegrees) {
    // The step is multiplied on the left because the axis is given in world space; on the right it
    // would be taken as relative to the object's own rotation. An object already turned 30 degrees
    // about the axis, given a step of 15, is set to 45.
    SetRotation(Quaternion::AngleAxis(deltaDegrees, GetVector3Axis(axis)) * Rotation());
}

// ---------------------------------------------------------------- body and layout

engine::RigidbodyConstraints ControlledTransform::Constraints() const {
    const engine::Rigidbody* body = Rigidbody();
    // Without a body this reads None, and SetConstraints is ignored.
    return body ? body->Constraints() : engine::RigidbodyConstraints::None;
}

void ControlledTransform::SetConstraints(engine::RigidbodyConstraints constraints) {
    if (engine::Rigidbody* body = Rigidbody()) body->SetConstraints(constraints);
}

engine::RectTransform* ControlledTransform::RectTransform() {
    // Only a successful cast is kept. On an object with a plain transform the result is null and
    // the cast is tried again at each call.
    if (!rectTransform_) rectTransform_ = dynamic_cast<engine::RectTransform*>(GetTransform());
    return rectTransform_.Get();
}

// Setting null drops the kept reference, so the next RectTransform call looks at the object's own
// transform again.
void ControlledTransform::SetRectTransform(engine::RectTransform* value) { rectTransform_ = value; }

// ---------------------------------------------------------------- validation

Utility::ErrorBuilder ControlledTransform::ErrorCheck(Utility::ErrorBuilder builder) {
    using Utility::ErrorCheckUtility;
    // The animator's findings come first. The builder is moved into each check and has to be
    // assigned back, or the messages gathered so far would be lost.
    if (ControlledAnimator* animator = controlledAnimator.Get()) builder = animator->ErrorCheck(std::move(builder));
    if (const engine::Rigidbody* body = Rigidbody()) {
        // A body on another transform would split the pose: Position and Rotation would follow the
        // body, while the record and the local getters follow this transform.
        if (body->GetTransform() != GetTransform())
            builder = ErrorCheckUtility::AddToBuilderFormat(std::move(builder),
                                                            "Rigidbody is not attached to the transform", {});
    } else if (GetGameObject()->GetComponentInChildren<engine::Collider>(true)) {
        // Only an object with colliders is expected to have a body; one without either passes with
        // no message.
        builder = ErrorCheckUtility::AddToBuilderFormat(
            std::move(builder), "Expected Rigidbody, no Collider/child Colliders or no ControlledTransform", {});
    }
    return builder;
}

// ---------------------------------------------------------------- record

void ControlledTransform::GetState(State::IWriter& writer) const {
    const engine::Transform* t = GetTransform();
    const engine::Rigidbody* body = Rigidbody();
    // The record takes the transform's local values, not the body's world pose, so it stays valid
    // relative to the parent.
    const Vector3 position = t->LocalPosition();
    const Quaternion rotation = t->LocalRotation();
    const Vector3 scale = t->LocalScale();
    const bool positionChanged = !(position == initialPosition_);
    const bool rotationChanged = !(rotation == initialRotation_);
    const bool scaleChanged = !(scale == initialScale_);
    // False without a body, which is what makes it safe to use the body pointer when the
    // constraints are written at the end.
    const bool constraintsChanged = body && body->Constraints() != initialConstraints_;
    uint8_t flags = 0;
    flags = BooleanPacker::Set(flags, 0, positionChanged);
    flags = BooleanPacker::Set(flags, 1, rotationChanged);
    flags = BooleanPacker::Set(flags, 2, scaleChanged);
    flags = BooleanPacker::Set(flags, 3, constraintsChanged);
    // The flags go first because they tell the reader which values follow. If only position and
    // scale changed, flags 0 and 2 are set and the record is the flag byte, the position, then the
    // scale.
    writer.Write(flags);
    if (positionChanged) writer.Write(position);
    if (rotationChanged) writer.Write(rotation);
    if (scaleChanged) writer.Write(scale);
    if (constraintsChanged) writer.Write(static_cast<uint8_t>(static_cast<int>(body->Constraints()) & CONSTRAINT_BITS));
}

void ControlledTransform::SetState(State::IReader& reader) {
    engine::Transform* t = GetTransform();
    const uint8_t flags = reader.ReadByte();
    // An unset flag does not mean keep the current value: the one stored in Awake is put back. The
    // three reads must stay in the order GetState writes them, and each is skipped when its flag
    // is unset, as nothing was written for it.
    t->SetLocalPosition(BooleanPacker::Get(flags, 0) ? reader.ReadVector3() : initialPosition_);
    t->SetLocalRotation(BooleanPacker::Get(flags, 1) ? reader.ReadQuaternion() : initialRotation_);
    t->SetLocalScale(BooleanPacker::Get(flags, 2) ? reader.ReadVector3() : initialScale_);
    // The constraint byte is read whenever the record holds one, even with no body to take it: leaving it
    // unread would misplace every value read after this record.
    engine::RigidbodyConstraints constraints = initialConstraints_;
    if (BooleanPacker::Get(flags, 3))
        constraints = static_cast<engine::RigidbodyConstraints>(reader.ReadByte() & CONSTRAINT_BITS);
    // With a body, constraints are set on every restore, so any changed since the record was made
    // are undone.
    if (engine::Rigidbody* body = Rigidbody()) body->SetConstraints(constraints);
}

// ---------------------------------------------------------------- lifetime

void ControlledTransform::Awake() {
    const engine::Transform* t = GetTransform();
    // These are local values, to match what GetState compares them with. Taking them again later
    // would change the meaning of records already written, as unflagged values are not stored in
    // them.
    initialPosition_ = t->LocalPosition();
    initialRotation_ = t->LocalRotation();
    initialScale_ = t->LocalScale();
    if (const engine::Rigidbody* body = Rigidbody()) initialConstraints_ = body->Constraints();
}

void ControlledTransform::Start() {
    StateBehaviour::Start();
    // The animator is connected only here, so one assigned after Start does not move this object.
    if (ControlledAnimator* animator = controlledAnimator.Get())
        animator->AddOnAnimatorMove(ControlledAnimator::MoveHandler(this, &ControlledTransform::HandleAnimatorMove));
}

void ControlledTransform::HandleAnimatorMove(engine::GameObject*) {
    const ControlledAnimator* animator = controlledAnimator.Get();
    // The reference is looked up at each call, as it may have been cleared since Start connected
    // the handler.
    if (!animator) return;
    // The influence is treated as bits: 1 lets the position through, 2 the rotation, and 3 both.
    const int influence = static_cast<int>(animatorInfluence);
    if (influence & static_cast<int>(AnimatorTransformType::Position))
        SetPosition(Position() + animator->DeltaPosition());
    // The rotation step is multiplied on the right, so it turns the object relative to its current
    // rotation, whereas RotateAroundAxis multiplies on the left for a world axis. Both steps use
    // the normal setters, so the body and its interpolation setting are respected.
    if (influence & static_cast<int>(AnimatorTransformType::Rotation))
        SetRotation(Rotation() * animator->DeltaRotation());
}

void ControlledTransform::RegisterType(engine::TypeRegistry& registry) {
    // The numbers are spelled out here, so they have to match the enum's own values, which
    // HandleAnimatorMove tests as bits.
    registry.Enum<AnimatorTransformType>("ControlledTransform.AnimatorTransformType",
                                         {{"Position", 1}, {"Rotation", 2}, {"PositionAndRotation", 3}});
    registry.Register<ControlledTransform, StateBehaviour>("ControlledTransform")
        .Field("rigidbody", &ControlledTransform::rigidbody)
        .Field("controlledAnimator", &ControlledTransform::controlledAnimator)
        .Field("animatorInfluence", &ControlledTransform::animatorInfluence)
        .Field("allowRigidbodyInterpolation", &ControlledTransform::allowRigidbodyInterpolation);
}

}  // namespace CorvaneCore::Identifiable
