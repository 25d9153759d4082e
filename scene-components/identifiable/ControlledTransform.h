#pragma once

#include <cstdint>

#include "core/utility/Axis.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsTypes.h"
#include "scene-components/forwarders/ForwardedEvent.h"
#include "scene-components/forwarders/OnTransformChildrenChangedEventForwarder.h"
#include "scene-components/forwarders/OnTransformParentChangedEventForwarder.h"
#include "scene-components/identifiable/StateBehaviour.h"

namespace engine {
class RectTransform;
class Rigidbody;
class TypeRegistry;
}  // namespace engine

namespace CorvaneCore::Identifiable {

class ControlledAnimator;

// The one way the library's movers move and turn an object. It hides whether the object moves through its
// transform or through its rigid body, tells ordinary moves (which a rigid body may take as an interpolated move
// at its next physics step) from warps (which jump at once), can apply an animator's root motion, and records the
// object's local pose relative to the pose it was created with.
//
// Its record: one byte of flags (bit 0 the local position, bit 1 the local rotation, bit 2 the local scale differ
// from the creation pose; bit 3 the rigid body's constraints differ from their creation value), then the values
// whose bits are set, in that order (vector, rotation, vector, byte). An unmoved object writes the single byte 0.
// Reading sets the pose on the transform directly, each part from the record or from the creation pose.
class ControlledTransform : public StateBehaviour {
public:
    // Which parts of an animator's root motion move the object: the position (1), the rotation (2) or both.
    enum class AnimatorTransformType : int32_t { Position = 1, Rotation = 2, PositionAndRotation = 3 };

    // The wrapped component, the object's own rigid body; may be empty.
    engine::Ref<engine::Rigidbody> rigidbody;
    // Whose root motion moves the object; may be empty.
    engine::Ref<ControlledAnimator> controlledAnimator;
    AnimatorTransformType animatorInfluence = AnimatorTransformType::Position;
    // Ordinary moves of a rigid body become interpolated moves (taken at the next physics step).
    bool allowRigidbodyInterpolation = false;

    // Events of the object's own transform; handlers get the transform.
    using TransformHandler = Utility::OnTransformChildrenChangedEventForwarder::Handler;
    virtual Utility::OnTransformChildrenChangedEventForwarder* OnTransformChildrenChangedEventForwarder();
    virtual Utility::OnTransformParentChangedEventForwarder* OnTransformParentChangedEventForwarder();
    void AddOnTransformChildrenChanged(const TransformHandler& handler);
    void RemoveOnTransformChildrenChanged(const TransformHandler& handler);
    void AddOnTransformParentChanged(const TransformHandler& handler);
    void RemoveOnTransformParentChanged(const TransformHandler& handler);

    // The wrapped rigid body; setting it: null clears it, a live rigid body is taken (true), anything else is
    // refused (false, unchanged).
    virtual engine::Object* ControlledObject() const;
    virtual bool SetControlledObject(engine::Object* value);
    virtual engine::Rigidbody* Rigidbody() const;

    // World space. The getters read the rigid body when there is one. Position and Rotation set are ordinary
    // moves: the transform without a body, the body's interpolated move with allowRigidbodyInterpolation, else the
    // body's pose at once. Warps always set the pose at once.
    virtual engine::Vector3 Position() const;
    virtual void SetPosition(const engine::Vector3& position);
    virtual engine::Quaternion Rotation() const;
    virtual void SetRotation(const engine::Quaternion& rotation);
    virtual void WarpPosition(const engine::Vector3& position);
    virtual void WarpRotation(const engine::Quaternion& rotation);
    engine::Vector3 Forward() const;
    // An ordinary turn to the look rotation of the direction (world up).
    void SetForward(const engine::Vector3& forward);
    void WarpForward(const engine::Vector3& forward);
    void WarpForward(const engine::Vector3& forward, const engine::Vector3& upwards);

    // Relative to the parent (the world without one). The setters go through the parent to world space and
    // then through the world setters, so they move a rigid body the same way.
    engine::Vector3 LocalPosition() const;
    void SetLocalPosition(const engine::Vector3& position);
    engine::Quaternion LocalRotation() const;
    void SetLocalRotation(const engine::Quaternion& rotation);
    void WarpPositionLocal(const engine::Vector3& position);
    void WarpRotationLocal(const engine::Quaternion& rotation);
    // Always the transform's own scale.
    virtual engine::Vector3 LocalScale() const;
    virtual void SetLocalScale(const engine::Vector3& scale);
    // World: Rotation; Self: LocalRotation; any other value: the identity.
    engine::Quaternion GetRotation(engine::Space space) const;

    // A world axis as it is; a local axis turned by the parent's world rotation (the object's local frame as the
    // parent sees it).
    engine::Vector3 GetVector3Axis(Axis axis) const;
    // An ordinary turn by the angle about the axis, applied in world space before the current rotation.
    void RotateAroundAxis(Axis axis, float deltaDegrees);

    // The rigid body's constraints; None and nothing changed without one.
    engine::RigidbodyConstraints Constraints() const;
    void SetConstraints(engine::RigidbodyConstraints constraints);

    // The object's transform when it is a layout rectangle, else null; looked up again once the one kept is gone.
    engine::RectTransform* RectTransform();
    void SetRectTransform(engine::RectTransform* value);

    // The creation pose the record compares with.
    engine::Vector3 InitialPosition() const { return initialPosition_; }
    engine::Quaternion InitialRotation() const { return initialRotation_; }
    engine::Vector3 InitialScale() const { return initialScale_; }

    // "Rigidbody is not attached to the transform" for a body on another object; "Expected Rigidbody, no
    // Collider/child Colliders or no ControlledTransform" for no body while the object or one below it (inactive
    // ones too) has a collider; and the controlled animator's own checks.
    Utility::ErrorBuilder ErrorCheck(Utility::ErrorBuilder builder) override;

    void GetState(State::IWriter& writer) const override;
    void SetState(State::IReader& reader) override;

    void Awake() override;
    void Start() override;

    static void RegisterType(engine::TypeRegistry& registry);

private:
    // Root motion, once the animator has worked it out: the position part, then the rotation part, each through
    // the ordinary setters.
    void HandleAnimatorMove(engine::GameObject* animatorObject);

    engine::Ref<engine::RectTransform> rectTransform_;
    engine::RigidbodyConstraints initialConstraints_ = engine::RigidbodyConstraints::None;
    engine::Vector3 initialPosition_;
    engine::Quaternion initialRotation_ = engine::Quaternion::Identity();
    engine::Vector3 initialScale_ = engine::Vector3::One();
    Utility::ForwardedEvent<Utility::OnTransformChildrenChangedEventForwarder> childrenChanged_;
    Utility::ForwardedEvent<Utility::OnTransformParentChangedEventForwarder> parentChanged_;
};

}  // namespace CorvaneCore::Identifiable
