#include "scene-components/forwarders/particles/OnParticleCollisionEventForwarder.h"

#include "engine/registry/TypeRegistry.h"

namespace CorvaneCore::Utility {

void OnParticleCollisionEventForwarder::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<OnParticleCollisionEventForwarder, EventForwarderBase>("OnParticleCollisionEventForwarder");
}

}  // namespace CorvaneCore::Utility
