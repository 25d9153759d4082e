/*
 * Relays a 2D trigger exit to subscribers, owner first and leaving collider second, and registers
 * the component type with EventForwarderBase as its base.
 */
#include "scene-components/forwarders/physics2d/OnTriggerExit2DEventForwarder.h"

#include "engine/registry/TypeRegistry.h"

namespace CorvaneCore::Utility {

void OnTriggerExit2DEventForwarder::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<OnTriggerExit2DEventForwarder, EventForwarderBase>("OnTriggerExit2DEventForwarder");
}

void OnTriggerExit2DEventForwarder::OnTriggerExit2D(engine::Collider2D* other) { Raise(GetGameObject(), other); }

}  // namespace CorvaneCore::Utility
