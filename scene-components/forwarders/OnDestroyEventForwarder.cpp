/*
 * Raises the forwarder's event from OnDestroy, while the handler list, a member of the forwarder,
 * still exists to be called.
 */
#include "scene-components/forwarders/OnDestroyEventForwarder.h"

#include "engine/registry/TypeRegistry.h"

namespace CorvaneCore::Utility {

void OnDestroyEventForwarder::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<OnDestroyEventForwarder, EventForwarderBase>("OnDestroyEventForwarder");
}

void OnDestroyEventForwarder::OnDestroy() { Raise(GetGameObject()); }

}  // namespace CorvaneCore::Utility
