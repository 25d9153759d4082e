/*
 * Relays each 2D trigger-stay call to subscribers without counting or throttling, so a handler
 * that wants fewer calls has to limit them itself.
 */
#include "scene-components/forwarders/physics2d/OnTriggerStay2DEventForwarder.h"

#include "engine/registry/TypeRegistry.h"

namespace CorvaneCore::Utility {

void OnTriggerStay2DEventForwarder::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<OnTriggerStay2DEventForwarder, EventForwarderBase>("OnTriggerStay2DEventForwarder");
}

void OnTriggerStay2DEventForwarder::OnTriggerStay2D(engine::Collider2D* other) { Raise(GetGameObject(), other); }

}  // namespace CorvaneCore::Utility
