/*
 * Turns the engine's particle collision callback into an event with the forwarder's own object
 * first and the other object second; swapping them would still compile.
 */
#include "scene-components/forwarders/particles/OnParticleCollisionEventForwarder.h"

#include "engine/registry/TypeRegistry.h"

namespace CorvaneCore::Utility {

void OnParticleCollisionEventForwarder::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<OnParticleCollisionEventForwarder, EventForwarderBase>("OnParticleCollisionEventForwarder");
}

void OnParticleCollisionEventForwarder::OnParticleCollision(engine::GameObject* other) {
    Raise(GetGameObject(), other);
}

}  // namespace CorvaneCore::Utility
