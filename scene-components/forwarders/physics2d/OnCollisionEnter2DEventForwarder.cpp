#include "scene-components/forwarders/physics2d/OnCollisionEnter2DEventForwarder.h"

#include "engine/registry/TypeRegistry.h"

namespace CorvaneCore::Utility {

void OnCollisionEnter2DEventForwarder::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<OnCollisionEnter2DEventForwarder, EventForwarderBase>("OnCollisionEnter2DEventForwarder");
}

}  // namespace CorvaneCore::Utility
