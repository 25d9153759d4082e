#pragma once

namespace engine {

class GameObject;

// A component told when particles collide (ParticleCollisionModule): on the particle system's object with the
// object struck, and on the struck object with the system's object; once per such pair and step.
class IParticleCollisionHandler {
public:
    virtual ~IParticleCollisionHandler() = default;
    virtual void OnParticleCollision(GameObject* other) = 0;
};

}  // namespace engine
