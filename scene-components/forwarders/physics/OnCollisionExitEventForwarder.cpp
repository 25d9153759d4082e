#include "scene-components/forwarders/physics/OnCollisionExitEventForwarder.h"

#include "engine/registry/TypeRegistry.h"

namespace CorvaneCore::Utility {

void OnCollisionExitEventForwarder::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<OnCollisionExitEventForwarder, EventForwarderBase>("OnCollisionExitEventForwarder");
}

}  // namespace CorvaneCore::Utility
