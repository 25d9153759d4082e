/*
 * Registers the collision-stay forwarder under EventForwarderBase; the registered name is a plain
 * string, so renaming the class does not change it.
 */
#include "scene-components/forwarders/physics/OnCollisionStayEventForwarder.h"

#include "engine/registry/TypeRegistry.h"

namespace CorvaneCore::Utility {

void OnCollisionStayEventForwarder::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<OnCollisionStayEventForwarder, EventForwarderBase>("OnCollisionStayEventForwarder");
}

void OnCollisionStayEventForwarder::OnCollisionStay(const engine::Collision& collision) {
    Raise(GetGameObject(), collision);
}

}  // namespace CorvaneCore::Utility
