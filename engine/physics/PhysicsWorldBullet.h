#pragma once
// The Bullet side of PhysicsWorld, shared by its source files (lifetime and registration, synchronisation,
// contact events, queries).

#include <cstdint>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// What the Bullet side's filters and queries read of the components past their public interface (both name it
// their friend): the collision layers a Bullet object stands for, and a body's collider behind a child index.
struct BulletAccess {
    // A collider's one layer, as a mask.
    static uint32_t LayerMaskOf(const Collider& collider) { return 1u << collider.layer_; }
    // A Bullet object's layers (it stands for a component): every layer of a body's solid colliders, else its
    // collider's one.
    static uint32_t LayerMaskOf(const btCollisionObject* o) {
        return o->getUserIndex() == KIND_BODY ? static_cast<const Rigidbody*>(o->getUserPointer())->layers_
                                              : LayerMaskOf(*static_cast<const Collider*>(o->getUserPointer()));
    }
    static Collider* ChildOf(const Rigidbody& body, int index) { return body.InternalChild(index); }
};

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
