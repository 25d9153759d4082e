/*
 * Relays a 2D trigger entry to subscribers, owner first and entering collider second; both are
 * pointers, so handlers work on the live engine objects.
 */
#include "scene-components/forwarders/physics2d/OnTriggerEnter2DEventForwarder.h"

#include "engine/registry/TypeRegistry.h"

namespace CorvaneCore::Utility {

void OnTriggerEnter2DEventForwarder::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<OnTriggerEnter2DEventForwarder, EventForwarderBase>("OnTriggerEnter2DEventForwarder");
}

void OnTriggerEnter2DEventForwarder::OnTriggerEnter2D(engine::Collider2D* other) { Raise(GetGameObject(), other); }

}  // namespace CorvaneCore::Utility
