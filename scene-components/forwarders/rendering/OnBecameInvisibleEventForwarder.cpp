/*
 * Relays the loss of visibility to subscribers with the owning object as sole argument, so one
 * handler can serve several objects and tell them apart.
 */
#include "scene-components/forwarders/rendering/OnBecameInvisibleEventForwarder.h"

#include "engine/registry/TypeRegistry.h"

namespace CorvaneCore::Utility {

void OnBecameInvisibleEventForwarder::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<OnBecameInvisibleEventForwarder, EventForwarderBase>("OnBecameInvisibleEventForwarder");
}

void OnBecameInvisibleEventForwarder::OnBecameInvisible() { Raise(GetGameObject()); }

}  // namespace CorvaneCore::Utility
