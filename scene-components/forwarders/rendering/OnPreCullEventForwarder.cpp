/*
 * Registers the pre-cull forwarder with the type registry under EventForwarderBase, the base
 * shared by forwarders whatever their event arguments are.
 */
#include "scene-components/forwarders/rendering/OnPreCullEventForwarder.h"

#include "engine/registry/TypeRegistry.h"

namespace CorvaneCore::Utility {

void OnPreCullEventForwarder::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<OnPreCullEventForwarder, EventForwarderBase>("OnPreCullEventForwarder");
}

void OnPreCullEventForwarder::OnPreCull() { Raise(GetGameObject()); }

}  // namespace CorvaneCore::Utility
