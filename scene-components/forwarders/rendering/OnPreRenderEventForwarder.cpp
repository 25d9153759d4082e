/*
 * Relays the camera's pre-render call to subscribers during the call itself, passing the game
 * object looked up at that moment.
 */
#include "scene-components/forwarders/rendering/OnPreRenderEventForwarder.h"

#include "engine/registry/TypeRegistry.h"

namespace CorvaneCore::Utility {

void OnPreRenderEventForwarder::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<OnPreRenderEventForwarder, EventForwarderBase>("OnPreRenderEventForwarder");
}

void OnPreRenderEventForwarder::OnPreRender() { Raise(GetGameObject()); }

}  // namespace CorvaneCore::Utility
