#include "scene-components/forwarders/physics/OnControllerColliderHitEventForwarder.h"

#include "engine/registry/TypeRegistry.h"

namespace CorvaneCore::Utility {

void OnControllerColliderHitEventForwarder::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<OnControllerColliderHitEventForwarder, EventForwarderBase>("OnControllerColliderHitEventForwarde"
                                                                                 "r");
}

}  // namespace CorvaneCore::Utility
