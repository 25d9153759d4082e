#pragma once
// The Bullet side of PhysicsWorld, shared by its source files (lifetime and registration, synchronisation,
// contact events, queries).

#include <cstdint>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Collider;
class Rigidbody;

// True when a collider on one of the layers in mask a may touch one on a layer in mask b.
bool LayersCollide(uint32_t a, uint32_t b);
// The body a Bullet object belongs to, or null for a static collider.
Rigidbody* BodyOf(const btCollisionObject* o);
inline bool IsTriggerKind(int kind) { return kind == KIND_STATIC_TRIGGER || kind == KIND_BODY_TRIGGER; }
// Which collider a Bullet object and a contact's child index stand for.
Collider* ColliderOf(const btCollisionObject* o, int childIndex);
// Which pairs the broadphase keeps.
bool PairAllowed(const btCollisionObject* a, const btCollisionObject* b);

struct LayerFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return PairAllowed(static_cast<const btCollisionObject*>(p0->m_clientObject),
                           static_cast<const btCollisionObject*>(p1->m_clientObject));
    }
};

struct PhysicsWorld::Bullet {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    LayerFilter filter;
};

}  // namespace engine
