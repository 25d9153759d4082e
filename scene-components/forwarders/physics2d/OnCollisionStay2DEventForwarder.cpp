/*
 * Repeats each 2D contact-stay call to the subscribers with the owner looked up anew; the record
 * is neither kept nor compared with the previous one.
 */
#include "scene-components/forwarders/physics2d/OnCollisionStay2DEventForwarder.h"

#include "engine/registry/TypeRegistry.h"

namespace CorvaneCore::Utility {

void OnCollisionStay2DEventForwarder::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<OnCollisionStay2DEventForwarder, EventForwarderBase>("OnCollisionStay2DEventForwarder");
}

void OnCollisionStay2DEventForwarder::OnCollisionStay2D(const engine::Collision2D& collision) {
    Raise(GetGameObject(), collision);
}

}  // namespace CorvaneCore::Utility
