/*
 * Puts the forwarders' common base into the type registry under engine::Behaviour, so concrete
 * forwarders can name it as their parent.
 */
#include "scene-components/forwarders/EventForwarderBase.h"

#include "engine/registry/TypeRegistry.h"

namespace CorvaneCore::Utility {

void EventForwarderBase::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<EventForwarderBase, engine::Behaviour>("EventForwarderBase");
}

}  // namespace CorvaneCore::Utility
