/*
 * Relays each will-render call to subscribers with the owning object alone; the event does not say
 * which camera is about to draw.
 */
#include "scene-components/forwarders/rendering/OnWillRenderObjectEventForwarder.h"

#include "engine/registry/TypeRegistry.h"

namespace CorvaneCore::Utility {

void OnWillRenderObjectEventForwarder::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<OnWillRenderObjectEventForwarder, EventForwarderBase>("OnWillRenderObjectEventForwarder");
}

void OnWillRenderObjectEventForwarder::OnWillRenderObject() { Raise(GetGameObject()); }

}  // namespace CorvaneCore::Utility
