/*
 * Relays the gain of visibility to subscribers with only the owning object; the forwarder itself
 * keeps no flag of the current visibility.
 */
#include "scene-components/forwarders/rendering/OnBecameVisibleEventForwarder.h"

#include "engine/registry/TypeRegistry.h"

namespace CorvaneCore::Utility {

void OnBecameVisibleEventForwarder::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<OnBecameVisibleEventForwarder, EventForwarderBase>("OnBecameVisibleEventForwarder");
}

void OnBecameVisibleEventForwarder::OnBecameVisible() { Raise(GetGameObject()); }

}  // namespace CorvaneCore::Utility
