/*
 * Hands the end of a 2D contact to subscribers, owner first; the forwarder keeps no record of
 * contacts, so it never pairs an exit with an enter.
 */
#include "scene-components/forwarders/physics2d/OnCollisionExit2DEventForwarder.h"

#include "engine/registry/TypeRegistry.h"

namespace CorvaneCore::Utility {

void OnCollisionExit2DEventForwarder::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<OnCollisionExit2DEventForwarder, EventForwarderBase>("OnCollisionExit2DEventForwarder");
}

void OnCollisionExit2DEventForwarder::OnCollisionExit2D(const engine::Collision2D& collision) {
    Raise(GetGameObject(), collision);
}

}  // namespace CorvaneCore::Utility
