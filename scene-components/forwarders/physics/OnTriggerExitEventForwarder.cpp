/*
 * Registers the trigger-exit forwarder with EventForwarderBase, not its EventForwarder
 * instantiation, as the base type; the name is independent of the class identifier.
 */
#include "scene-components/forwarders/physics/OnTriggerExitEventForwarder.h"

#include "engine/registry/TypeRegistry.h"

namespace CorvaneCore::Utility {

void OnTriggerExitEventForwarder::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<OnTriggerExitEventForwarder, EventForwarderBase>("OnTriggerExitEventForwarder");
}

void OnTriggerExitEventForwarder::OnTriggerExit(engine::Collider* other) { Raise(GetGameObject(), other); }

}  // namespace CorvaneCore::Utility
