/*
 * Relays the camera's post-render call to subscribers, passing the object that holds this
 * forwarder, and registers the type under EventForwarderBase.
 */
#include "scene-components/forwarders/rendering/OnPostRenderEventForwarder.h"

#include "engine/registry/TypeRegistry.h"

namespace CorvaneCore::Utility {

void OnPostRenderEventForwarder::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<OnPostRenderEventForwarder, EventForwarderBase>("OnPostRenderEventForwarder");
}

void OnPostRenderEventForwarder::OnPostRender() { Raise(GetGameObject()); }

}  // namespace CorvaneCore::Utility
