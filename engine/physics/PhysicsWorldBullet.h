#pragma once
// The Bullet side of PhysicsWorld, shared by its source files (lifetime and registration, synchronisation,
// contact events, queries).

#include <cstdint>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>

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

// How deep two convex shapes overlap, asked when their inner shapes meet. A trigger's contacts only say that it
// is touched, so a pair with a trigger takes the overlap along the line between the shapes' centres (a true
// overlap, found without the expanding search); solid pairs, whose depth pushes bodies apart, take Bullet's own.
struct OverlapDepthSolver : btConvexPenetrationDepthSolver {
    btGjkEpaPenetrationDepthSolver exact;
    bool calcPenDepth(btSimplexSolverInterface& simplexSolver, const btConvexShape* a, const btConvexShape* b,
                      const btTransform& poseA, const btTransform& poseB, btVector3& v, btVector3& pa, btVector3& pb,
                      btIDebugDraw* debugDraw) override;
};

struct PhysicsWorld::Bullet {
    OverlapDepthSolver depthSolver;  // first: the world's pair algorithms hold it until they go
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    LayerFilter filter;
    // The bodies' poses before a step, to note the boxes of those the step moved (while ray answers are kept).
    btAlignedObjectArray<btTransform> posesBeforeStep;
};

}  // namespace engine
