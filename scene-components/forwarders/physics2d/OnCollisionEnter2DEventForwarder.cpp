/*
 * Hands the start of a 2D contact to subscribers together with the owning object; the contact
 * record travels by const reference, so handlers cannot alter it.
 */
#include "scene-components/forwarders/physics2d/OnCollisionEnter2DEventForwarder.h"

#include "engine/registry/TypeRegistry.h"

namespace CorvaneCore::Utility {

void OnCollisionEnter2DEventForwarder::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<OnCollisionEnter2DEventForwarder, EventForwarderBase>("OnCollisionEnter2DEventForwarder");
}

void OnCollisionEnter2DEventForwarder::OnCollisionEnter2D(const engine::Collision2D& collision) {
    Raise(GetGameObject(), collision);
}

}  // namespace CorvaneCore::Utility
