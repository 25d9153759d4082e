#include "scene-components/forwarders/physics2d/OnCollisionStay2DEventForwarder.h"

#include "engine/registry/TypeRegistry.h"

namespace CorvaneCore::Utility {

void OnCollisionStay2DEventForwarder::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<OnCollisionStay2DEventForwarder, EventForwarderBase>("OnCollisionStay2DEventForwarder");
}

}  // namespace CorvaneCore::Utility
