/*
 * Passes each character controller hit to the subscribers, with the forwarder's own game object
 * placed first.
 */
#include "scene-components/forwarders/physics/OnControllerColliderHitEventForwarder.h"

#include "engine/registry/TypeRegistry.h"

namespace CorvaneCore::Utility {

void OnControllerColliderHitEventForwarder::RegisterType(engine::TypeRegistry& registry) {
    // Adjacent literals join at compile time, so the registered name is one unbroken string.
    registry.Register<OnControllerColliderHitEventForwarder, EventForwarderBase>("OnControllerColliderHitEventForwarde"
                                                                                 "r");
}

void OnControllerColliderHitEventForwarder::OnControllerColliderHit(const engine::ControllerColliderHit& hit) {
    Raise(GetGameObject(), hit);
}

}  // namespace CorvaneCore::Utility
