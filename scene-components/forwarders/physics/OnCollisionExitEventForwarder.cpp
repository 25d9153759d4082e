/*
 * Turns the engine's OnCollisionExit callback into an event of the same signature as the enter
 * forwarder's, but with a separate handler list.
 */
#include "scene-components/forwarders/physics/OnCollisionExitEventForwarder.h"

#include "engine/registry/TypeRegistry.h"

namespace CorvaneCore::Utility {

void OnCollisionExitEventForwarder::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<OnCollisionExitEventForwarder, EventForwarderBase>("OnCollisionExitEventForwarder");
}

void OnCollisionExitEventForwarder::OnCollisionExit(const engine::Collision& collision) {
    Raise(GetGameObject(), collision);
}

}  // namespace CorvaneCore::Utility
