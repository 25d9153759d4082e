/*
 * Turns the engine's joint-break call into an event carrying the owning object and the force, and
 * registers the component type under EventForwarderBase.
 */
#include "scene-components/forwarders/physics/OnJointBreakEventForwarder.h"

#include "engine/registry/TypeRegistry.h"

namespace CorvaneCore::Utility {

void OnJointBreakEventForwarder::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<OnJointBreakEventForwarder, EventForwarderBase>("OnJointBreakEventForwarder");
}

void OnJointBreakEventForwarder::OnJointBreak(float breakForce) { Raise(GetGameObject(), breakForce); }

}  // namespace CorvaneCore::Utility
