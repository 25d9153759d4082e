/*
 * Relays each trigger-stay call straight to the subscribers; nothing is stored or filtered between
 * calls, so handlers run as often as calls arrive.
 */
#include "scene-components/forwarders/physics/OnTriggerStayEventForwarder.h"

#include "engine/registry/TypeRegistry.h"

namespace CorvaneCore::Utility {

void OnTriggerStayEventForwarder::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<OnTriggerStayEventForwarder, EventForwarderBase>("OnTriggerStayEventForwarder");
}

void OnTriggerStayEventForwarder::OnTriggerStay(engine::Collider* other) { Raise(GetGameObject(), other); }

}  // namespace CorvaneCore::Utility
