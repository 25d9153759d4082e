#pragma once

#include "engine/core/GameObject.h"
#include "engine/particles/IParticleCollisionHandler.h"
#include "scene-components/forwarders/EventForwarder.h"

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::Utility {

// Compiled once, in EventForwarderInstances.cpp, rather than in every file that uses the forwarder.
extern template class SafeAction<engine::GameObject*, engine::GameObject*>;
extern template class EventForwarder<engine::GameObject*, engine::GameObject*>;

// Raises ParticleCollision when particles collide: on the particle system's object with the object struck, and on the
// struck object with the system's object.
class OnParticleCollisionEventForwarder : public EventForwarder<engine::GameObject*, engine::GameObject*>,
                                          public engine::IParticleCollisionHandler {
public:
    void AddParticleCollision(const Handler& handler) { Subscribe(handler); }
    void RemoveParticleCollision(const Handler& handler) { Unsubscribe(handler); }

    void OnParticleCollision(engine::GameObject* other) override;

    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore::Utility
