/*
 * Turns the engine's OnAnimatorIK callback into the forwarder's event, putting the forwarder's own
 * object ahead of the unchanged layer index.
 */
#include "scene-components/forwarders/OnAnimatorIKEventForwarder.h"

#include "engine/registry/TypeRegistry.h"

namespace CorvaneCore::Utility {

void OnAnimatorIKEventForwarder::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<OnAnimatorIKEventForwarder, EventForwarderBase>("OnAnimatorIKEventForwarder");
}

void OnAnimatorIKEventForwarder::OnAnimatorIK(int layerIndex) { Raise(GetGameObject(), layerIndex); }

}  // namespace CorvaneCore::Utility
