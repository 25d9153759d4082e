#include "scene-components/forwarders/physics/OnCollisionEnterEventForwarder.h"

#include "engine/registry/TypeRegistry.h"

namespace CorvaneCore::Utility {

void OnCollisionEnterEventForwarder::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<OnCollisionEnterEventForwarder, EventForwarderBase>("OnCollisionEnterEventForwarder");
}

}  // namespace CorvaneCore::Utility
