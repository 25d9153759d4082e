/*
 * Relays a trigger entry as an event whose first argument is this object and second the other
 * collider, passed on unchanged.
 */
#include "scene-components/forwarders/physics/OnTriggerEnterEventForwarder.h"

#include "engine/registry/TypeRegistry.h"

namespace CorvaneCore::Utility {

void OnTriggerEnterEventForwarder::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<OnTriggerEnterEventForwarder, EventForwarderBase>("OnTriggerEnterEventForwarder");
}

void OnTriggerEnterEventForwarder::OnTriggerEnter(engine::Collider* other) { Raise(GetGameObject(), other); }

}  // namespace CorvaneCore::Utility
