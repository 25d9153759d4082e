#pragma once

#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "scene-components/forwarders/ForwardedEvent.h"
#include "scene-components/forwarders/physics/OnCollisionEnterEventForwarder.h"
#include "scene-components/forwarders/physics/OnCollisionExitEventForwarder.h"
#include "scene-components/forwarders/physics/OnCollisionStayEventForwarder.h"
#include "scene-components/forwarders/physics/OnTriggerEnterEventForwarder.h"
#include "scene-components/forwarders/physics/OnTriggerExitEventForwarder.h"
#include "scene-components/forwarders/physics/OnTriggerStayEventForwarder.h"
#include "scene-components/identifiable/EnableableStateBehaviour.h"

namespace engine {
class Collider;
class TypeRegistry;
}  // namespace engine

namespace CorvaneCore::Identifiable {

// The collider's two switches folded into one value.
enum class ColliderState : int { Disabled = 0, EnabledCollider = 1, EnabledTrigger = 2 };

// Wraps a 3D collider: its enabled and trigger switches as one ColliderState, its contact and trigger callbacks
// as events, and a few shape queries.
//
// Record: one byte, the ColliderState. Restoring Disabled keeps the trigger flag, so a trigger switched off comes
// back a trigger when it is switched on again; a byte that is no state changes nothing.
class ControlledCollider : public EnableableStateBehaviour {
public:
    using CollisionHandler = Utility::OnCollisionEnterEventForwarder::Handler;
    using TriggerHandler = Utility::OnTriggerEnterEventForwarder::Handler;

    // Scene data; left empty, the collider on the same object.
    engine::Ref<engine::Collider> collider;

    // The collider's enabled flag; false and nothing while none is wrapped.
    bool ControlledEnabled() const override;
    void SetControlledEnabled(bool enabled) override;

    ColliderState GetColliderState() const;
    // Collider and trigger set the trigger flag first, then enable; Disabled only disables; other values do nothing.
    void SetColliderState(ColliderState state);

    // The local centre of a sphere, box or capsule collider (in that order); zero for other shapes.
    engine::Vector3 Center() const;
    // A sphere's radius; for other shapes the length of the world bounds' half-extents.
    float Radius() const;
    engine::Bounds Bounds() const;
    // (the collider's object's position - position) + Center, the centre added as stored (not turned or scaled).
    engine::Vector3 GetOffsetFrom(const engine::Vector3& position) const;

    // The forwarders, added to the collider's object when there is none yet.
    Utility::OnCollisionEnterEventForwarder* OnCollisionEnterEventForwarder();
    Utility::OnCollisionStayEventForwarder* OnCollisionStayEventForwarder();
    Utility::OnCollisionExitEventForwarder* OnCollisionExitEventForwarder();
    Utility::OnTriggerEnterEventForwarder* OnTriggerEnterEventForwarder();
    Utility::OnTriggerExitEventForwarder* OnTriggerExitEventForwarder();
    Utility::OnTriggerStayEventForwarder* OnTriggerStayEventForwarder();
    void AddOnCollisionEnter(const CollisionHandler& handler);
    void RemoveOnCollisionEnter(const CollisionHandler& handler);
    void AddOnCollisionStay(const CollisionHandler& handler);
    void RemoveOnCollisionStay(const CollisionHandler& handler);
    void AddOnCollisionExit(const CollisionHandler& handler);
    void RemoveOnCollisionExit(const CollisionHandler& handler);
    void AddOnTriggerEnter(const TriggerHandler& handler);
    void RemoveOnTriggerEnter(const TriggerHandler& handler);
    void AddOnTriggerExit(const TriggerHandler& handler);
    void RemoveOnTriggerExit(const TriggerHandler& handler);
    void AddOnTriggerStay(const TriggerHandler& handler);
    void RemoveOnTriggerStay(const TriggerHandler& handler);

    engine::Object* ControlledObject() const;
    bool SetControlledObject(engine::Object* value);

    Utility::ErrorBuilder ErrorCheck(Utility::ErrorBuilder builder) override;
    void GetState(State::IWriter& writer) const override;
    void SetState(State::IReader& reader) override;

    void Awake() override;

    static void RegisterType(engine::TypeRegistry& registry);

private:
    // Where the engine's calls for the collider arrive: its object, else this wrapper's own.
    engine::GameObject* ForwarderHost() const;

    Utility::ForwardedEvent<Utility::OnCollisionEnterEventForwarder> collisionEnter_;
    Utility::ForwardedEvent<Utility::OnCollisionStayEventForwarder> collisionStay_;
    Utility::ForwardedEvent<Utility::OnCollisionExitEventForwarder> collisionExit_;
    Utility::ForwardedEvent<Utility::OnTriggerEnterEventForwarder> triggerEnter_;
    Utility::ForwardedEvent<Utility::OnTriggerExitEventForwarder> triggerExit_;
    Utility::ForwardedEvent<Utility::OnTriggerStayEventForwarder> triggerStay_;
};

}  // namespace CorvaneCore::Identifiable
