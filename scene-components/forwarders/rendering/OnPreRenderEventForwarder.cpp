#include "scene-components/forwarders/rendering/OnPreRenderEventForwarder.h"

#include "engine/registry/TypeRegistry.h"

namespace CorvaneCore::Utility {

void OnPreRenderEventForwarder::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<OnPreRenderEventForwarder, EventForwarderBase>("OnPreRenderEventForwarder");
}

}  // namespace CorvaneCore::Utility
