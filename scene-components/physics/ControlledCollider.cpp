/*
 * Wraps one collider so that its enabled and trigger flags act as a single state, which GetState
 * writes and SetState reads back as one byte. The same reference serves the shape queries and
 * decides which object hosts the event forwarders. Awake fills the reference if nothing was
 * assigned, and the other methods accept that it may still be empty. Handlers are kept in one
 * member per event kind, and the Add, Remove and forwarder methods only pass on to these.
 */
#include "scene-components/physics/ControlledCollider.h"

#include "core/state/IReader.h"
#include "core/state/IWriter.h"
#include "core/utility/ErrorCheckUtility.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/registry/TypeRegistry.h"
#include "scene-components/identifiable/ControlledObject.h"

namespace CorvaneCore::Identifiable {

void ControlledCollider::Awake() {
    // An assigned collider wins, and it may sit on another object; the search covers only the case
    // where none was set.
    if (!collider) collider = GetComponent<engine::Collider>();
}

// A missing collider counts as disabled, in line with GetColliderState.
bool ControlledCollider::ControlledEnabled() const { return collider && collider->Enabled(); }

void ControlledCollider::SetControlledEnabled(bool enabled) {
    if (collider) collider->SetEnabled(enabled);
}

ColliderState ControlledCollider::GetColliderState() const {
    // Enabled is tested first, so a disabled trigger reports Disabled and its trigger flag is not
    // part of the state.
    if (!collider || !collider->Enabled()) return ColliderState::Disabled;
    return collider->IsTrigger() ? ColliderState::EnabledTrigger : ColliderState::EnabledCollider;
}

void ControlledCollider::SetColliderState(ColliderState state) {
    if (!collider) return;
    switch (state) {
        case ColliderState::EnabledCollider:
        case ColliderState::EnabledTrigger:
            // The kind is set before enabling, so a collider that was off does not become active
            // in its old role first.
            collider->SetIsTrigger(state == ColliderState::EnabledTrigger);
            collider->SetEnabled(true);
            break;
        // The trigger flag stays as it was. A value outside the enum matches no case and changes
        // nothing.
        case ColliderState::Disabled: collider->SetEnabled(false); break;
    }
}

engine::Vector3 ControlledCollider::Center() const {
    // The centre is read per concrete shape type. A cast of null gives null, so a missing collider
    // falls through to zero, as does a shape of another type.
    engine::Collider* shape = collider.Get();
    if (auto* sphere = dynamic_cast<engine::SphereCollider*>(shape)) return sphere->Center();
    if (auto* box = dynamic_cast<engine::BoxCollider*>(shape)) return box->Center();
    if (auto* capsule = dynamic_cast<engine::CapsuleCollider*>(shape)) return capsule->Center();
    return engine::Vector3::Zero();
}

float ControlledCollider::Radius() const {
    if (auto* sphere = dynamic_cast<engine::SphereCollider*>(collider.Get())) return sphere->Radius();
    // Other shapes use half the diagonal of their bounds, a sphere that encloses the box: extents
    // of (1, 2, 2) give 3.
    return Bounds().extents.Magnitude();
}

engine::Bounds ControlledCollider::Bounds() const { return collider ? collider->Bounds() : engine::Bounds(); }

engine::Vector3 ControlledCollider::GetOffsetFrom(const engine::Vector3& position) const {
    if (!collider) return engine::Vector3::Zero();
    // Measured from the collider's own object, which need not be this one. A collider at (5, 0, 0)
    // with centre (0, 1, 0), seen from (2, 0, 0), gives (3, 1, 0).
    return collider->GetTransform()->Position() - position + Center();
}

engine::GameObject* ControlledCollider::ForwarderHost() const {
    // Forwarders belong with the collider, so its object comes first; this component's own object
    // is the fallback.
    if (collider)
        if (engine::GameObject* host = collider->GetGameObject()) return host;
    return GetGameObject();
}

// The host is worked out on each call here and in the methods below, so it follows a collider that
// is assigned later.
Utility::OnCollisionEnterEventForwarder* ControlledCollider::OnCollisionEnterEventForwarder() {
    return collisionEnter_.Forwarder(ForwarderHost());
}
Utility::OnCollisionStayEventForwarder* ControlledCollider::OnCollisionStayEventForwarder() {
    return collisionStay_.Forwarder(ForwarderHost());
}
Utility::OnCollisionExitEventForwarder* ControlledCollider::OnCollisionExitEventForwarder() {
    return collisionExit_.Forwarder(ForwarderHost());
}
Utility::OnTriggerEnterEventForwarder* ControlledCollider::OnTriggerEnterEventForwarder() {
    return triggerEnter_.Forwarder(ForwarderHost());
}
Utility::OnTriggerExitEventForwarder* ControlledCollider::OnTriggerExitEventForwarder() {
    return triggerExit_.Forwarder(ForwarderHost());
}
Utility::OnTriggerStayEventForwarder* ControlledCollider::OnTriggerStayEventForwarder() {
    return triggerStay_.Forwarder(ForwarderHost());
}

void ControlledCollider::AddOnCollisionEnter(const CollisionHandler& handler) {
    collisionEnter_.Add(ForwarderHost(), handler);
}
// Removal needs only the handler, not a host, so it does not depend on the collider still being
// there.
void ControlledCollider::RemoveOnCollisionEnter(const CollisionHandler& handler) { collisionEnter_.Remove(handler); }
void ControlledCollider::AddOnCollisionStay(const CollisionHandler& handler) {
    collisionStay_.Add(ForwarderHost(), handler);
}
void ControlledCollider::RemoveOnCollisionStay(const CollisionHandler& handler) { collisionStay_.Remove(handler); }
void ControlledCollider::AddOnCollisionExit(const CollisionHandler& handler) {
    collisionExit_.Add(ForwarderHost(), handler);
}
void ControlledCollider::RemoveOnCollisionExit(const CollisionHandler& handler) { collisionExit_.Remove(handler); }
void ControlledCollider::AddOnTriggerEnter(const TriggerHandler& handler) {
    triggerEnter_.Add(ForwarderHost(), handler);
}
void ControlledCollider::RemoveOnTriggerEnter(const TriggerHandler& handler) { triggerEnter_.Remove(handler); }
void ControlledCollider::AddOnTriggerExit(const TriggerHandler& handler) { triggerExit_.Add(ForwarderHost(), handler); }
void ControlledCollider::RemoveOnTriggerExit(const TriggerHandler& handler) { triggerExit_.Remove(handler); }
void ControlledCollider::AddOnTriggerStay(const TriggerHandler& handler) { triggerStay_.Add(ForwarderHost(), handler); }
void ControlledCollider::RemoveOnTriggerStay(const TriggerHandler& handler) { triggerStay_.Remove(handler); }

engine::Object* ControlledCollider::ControlledObject() const { return collider.Get(); }

// Whether the value fits is decided by the shared helper, whose result is passed back to the
// caller.
bool ControlledCollider::SetControlledObject(engine::Object* value) { return ControlledObject::Set(collider, value); }

Utility::ErrorBuilder ControlledCollider::ErrorCheck(Utility::ErrorBuilder builder) {
    return Utility::ErrorCheckUtility::AddToBuilderNotNull(std::move(builder), collider);
}

void ControlledCollider::GetState(State::IWriter& writer) const {
    // SetState must read exactly this one byte, or whatever follows in the stream would be
    // misread.
    writer.WriteByte(static_cast<int>(GetColliderState()));
}

void ControlledCollider::SetState(State::IReader& reader) {
    // The byte is read before anything is checked, so the reader moves on even when there is no
    // collider or the value is rejected.
    const int state = reader.ReadByte();
    // EnabledTrigger is the highest state, 2, so a byte of 3 or more leaves the collider
    // unchanged.
    if (state <= static_cast<int>(ColliderState::EnabledTrigger)) SetColliderState(static_cast<ColliderState>(state));
}

void ControlledCollider::RegisterType(engine::TypeRegistry& registry) {
    // These numbers are also what GetState writes, so renumbering them would change the meaning of
    // states already recorded.
    registry.Enum<ColliderState>("ColliderState", {{"Disabled", 0}, {"EnabledCollider", 1}, {"EnabledTrigger", 2}});
    registry.Register<ControlledCollider, EnableableStateBehaviour>("ControlledCollider")
        .Field("collider", &ControlledCollider::collider);
}

}  // namespace CorvaneCore::Identifiable
