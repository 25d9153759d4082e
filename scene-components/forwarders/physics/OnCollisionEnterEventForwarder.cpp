/*
 * Turns the engine's OnCollisionEnter callback into an event with the forwarder's object first,
 * then the contact record, which Raise takes by reference without copying.
 */
#include "scene-components/forwarders/physics/OnCollisionEnterEventForwarder.h"

#include "engine/registry/TypeRegistry.h"

namespace CorvaneCore::Utility {

void OnCollisionEnterEventForwarder::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<OnCollisionEnterEventForwarder, EventForwarderBase>("OnCollisionEnterEventForwarder");
}

void OnCollisionEnterEventForwarder::OnCollisionEnter(const engine::Collision& collision) {
    Raise(GetGameObject(), collision);
}

}  // namespace CorvaneCore::Utility
