/*
 * Turns the engine's OnParticleTrigger callback into an event carrying only the forwarder's
 * object; no particle data comes with the callback to pass on.
 */
#include "scene-components/forwarders/particles/OnParticleTriggerEventForwarder.h"

#include "engine/registry/TypeRegistry.h"

namespace CorvaneCore::Utility {

void OnParticleTriggerEventForwarder::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<OnParticleTriggerEventForwarder, EventForwarderBase>("OnParticleTriggerEventForwarder");
}

void OnParticleTriggerEventForwarder::OnParticleTrigger() { Raise(GetGameObject()); }

}  // namespace CorvaneCore::Utility
