/*
 * Holds the Bullet world with its registered colliders and bodies, and decides which may meet and
 * with what friction and bounce. Colliders are just queued here and placed by the next Sync, while
 * a body enters Bullet at once with an empty shape. During a step Bullet calls back into the
 * filter and contact functions, which use the kind and user pointer on each object or shape to
 * find the component. Removal fills the gap in a list with its last entry, so worldIndex_ must
 * follow and list order means nothing.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorldBullet.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// Bodies slower than these for two seconds fall asleep (Bullet's defaults put a slow slide to sleep).
constexpr float SLEEP_LINEAR = 0.1f;
constexpr float SLEEP_ANGULAR = 0.1f;

// Asks the shape first, because in a compound it is the child that names the collider. The
// object's pointer is cast just for the kinds that store a Collider; a KIND_BODY object stores a
// Rigidbody there.
Collider* ColliderOfWrapper(const btCollisionObjectWrapper* w) {
    if (void* p = w->getCollisionShape()->getUserPointer()) return static_cast<Collider*>(p);
    const btCollisionObject* o = w->getCollisionObject();
    int kind = o->getUserIndex();
    if (kind == KIND_STATIC || kind == KIND_STATIC_TRIGGER || kind == KIND_BODY_TRIGGER)
        return static_cast<Collider*>(o->getUserPointer());
    return nullptr;
}

// The enumeration's own values cannot be compared for this: Multiply is 1 and Minimum 2, yet
// Multiply has to win.
int CombinePriority(PhysicMaterialCombine c) {
    switch (c) {
        case PhysicMaterialCombine::Average: return 0;
        case PhysicMaterialCombine::Minimum: return 1;
        case PhysicMaterialCombine::Multiply: return 2;
        case PhysicMaterialCombine::Maximum: return 3;
    }
    return 0;
}

// Example: 0.2 with Average against 0.6 with Multiply uses Multiply and gives 0.12. The order of
// the two sides does not matter, since equal priority means the same mode.
float Combine(float a, float b, PhysicMaterialCombine ma, PhysicMaterialCombine mb) {
    PhysicMaterialCombine m = CombinePriority(ma) >= CombinePriority(mb) ? ma : mb;
    switch (m) {
        case PhysicMaterialCombine::Average: return (a + b) * 0.5f;
        case PhysicMaterialCombine::Minimum: return std::min(a, b);
        case PhysicMaterialCombine::Multiply: return a * b;
        case PhysicMaterialCombine::Maximum: return std::max(a, b);
    }
    return (a + b) * 0.5f;
}

// Friction and bounce per contact from the two colliders' materials (Bullet would multiply its own values).
bool OnContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                    const btCollisionObjectWrapper* w1, int, int) {
    static const PhysicMaterial fallback;
    Collider* c0 = ColliderOfWrapper(w0);
    Collider* c1 = ColliderOfWrapper(w1);
    // Without a collider on both sides, Bullet's own combined values stay. Bullet calls this just
    // for objects with the custom material flag, which Place and RebuildBody set.
    if (!c0 || !c1) return true;
    const PhysicMaterial* m0 = c0->SharedMaterial() ? c0->SharedMaterial() : &fallback;
    const PhysicMaterial* m1 = c1->SharedMaterial() ? c1->SharedMaterial() : &fallback;
    cp.m_combinedFriction = Combine(m0->dynamicFriction, m1->dynamicFriction, m0->frictionCombine, m1->frictionCombine);
    cp.m_combinedRestitution = Combine(m0->bounciness, m1->bounciness, m0->bounceCombine, m1->bounceCombine);
    return true;
}

// Child shapes of a compound only meet when their colliders' layers collide.
bool ChildShapesCollide(const btCollisionShape* s0, const btCollisionShape* s1) {
    auto* c0 = static_cast<Collider*>(s0->getUserPointer());
    auto* c1 = static_cast<Collider*>(s1->getUserPointer());
    // A shape without a collider, such as a compound, is let through. The check is needed because
    // a body's mask joins the layers of all its solids, so a pair of bodies may pass with children
    // that must not meet.
    if (!c0 || !c1) return true;
    return LayersCollide(BulletAccess::LayerMaskOf(*c0), BulletAccess::LayerMaskOf(*c1));
}

}  // namespace

// Walks the set bits of a from the lowest: 0b1010 tests layer 1, then layer 3. An empty mask
// returns false and also keeps __builtin_ctz from receiving 0, for which it is undefined.
bool LayersCollide(uint32_t a, uint32_t b) {
    while (a) {
        int layer = __builtin_ctz(a);
        if (Physics::LayerCollisionMask(layer) & b) return true;
        a &= a - 1;
    }
    return false;
}

// Null means the object has no body, which PairAllowed reads as static. For a trigger the answer
// comes from its collider's attachment.
Rigidbody* BodyOf(const btCollisionObject* o) {
    switch (o->getUserIndex()) {
        case KIND_BODY: return static_cast<Rigidbody*>(o->getUserPointer());
        case KIND_BODY_TRIGGER: return static_cast<Collider*>(o->getUserPointer())->AttachedRigidbody();
        default: return nullptr;
    }
}

// childIndex matters just for a body, where one Bullet object stands for several colliders.
Collider* ColliderOf(const btCollisionObject* o, int childIndex) {
    switch (o->getUserIndex()) {
        case KIND_STATIC:
        case KIND_STATIC_TRIGGER:
        case KIND_BODY_TRIGGER: return static_cast<Collider*>(o->getUserPointer());
        case KIND_BODY: {
            auto* b = static_cast<Rigidbody*>(o->getUserPointer());
            return BulletAccess::ChildOf(*b, childIndex);
        }
        default: return nullptr;
    }
}

namespace {
bool IsTriggerShape(const btCollisionShape* shape) {
    const auto* c = static_cast<const Collider*>(shape->getUserPointer());
    return c && c->IsTrigger();
}
}  // namespace

bool OverlapDepthSolver::calcPenDepth(btSimplexSolverInterface& simplexSolver, const btConvexShape* a,
                                      const btConvexShape* b, const btTransform& poseA, const btTransform& poseB,
                                      btVector3& v, btVector3& pa, btVector3& pb, btIDebugDraw* debugDraw) {
    // Solid pairs need the exact depth for their response. With a trigger on either side it is
    // enough to report an overlap, so a cheap answer along the line of centres does.
    if (!IsTriggerShape(a) && !IsTriggerShape(b))
        return exact.calcPenDepth(simplexSolver, a, b, poseA, poseB, v, pa, pb, debugDraw);
    btVector3 axis = poseB.getOrigin() - poseA.getOrigin();
    // Coincident centres give no direction, and normalising a zero vector would fail, so up is
    // used.
    axis = axis.length2() > SIMD_EPSILON ? axis.normalized() : btVector3(0, 1, 0);
    // The inner shapes meet, so along any line A's farthest point toward B lies past B's farthest point back.
    pa = poseA(a->localGetSupportingVertex(axis * poseA.getBasis()));
    // Multiplying the axis by the basis from the left turns it into the shape's local frame. For
    // spheres of radius 1 at x = 0 and x = 1.5, pa lies at x = 1 and pb at 0.5, so they overlap by
    // 0.5.
    pb = poseB(b->localGetSupportingVertex(-axis * poseB.getBasis()));
    v = axis;
    return true;
}

// Which pairs the broadphase keeps: one side needs a body (never the same one), two solid sides need a dynamic
// body, and the layers must collide.
bool PairAllowed(const btCollisionObject* a, const btCollisionObject* b) {
    int ka = a->getUserIndex(), kb = b->getUserIndex();
    if (ka == KIND_NONE || kb == KIND_NONE) return false;
    Rigidbody* ba = BodyOf(a);
    Rigidbody* bb = BodyOf(b);
    if (!ba && !bb) return false;
    // Also keeps a body apart from its own triggers.
    if (ba == bb) return false;
    // Pairs with a trigger skip this test, so a kinematic body can still enter a static trigger.
    if (!IsTriggerKind(ka) && !IsTriggerKind(kb)) {
        bool dynamicA = ba && !ba->IsKinematic();
        bool dynamicB = bb && !bb->IsKinematic();
        if (!dynamicA && !dynamicB) return false;
    }
    return LayersCollide(BulletAccess::LayerMaskOf(a), BulletAccess::LayerMaskOf(b));
}

// ---------------------------------------------------------------- lifetime

PhysicsWorld& PhysicsWorld::Get() {
    // Creates the world on first use; Find returns null instead when there is none.
    if (PhysicsWorld* world = Find()) return *world;
    return *Runtime::Get().AddSystem(std::make_unique<PhysicsWorld>());
}

PhysicsWorld* PhysicsWorld::Find() { return Runtime::FindSystem<PhysicsWorld>(); }

PhysicsWorld::PhysicsWorld() : bt_(std::make_unique<Bullet>()) {
    // These three hooks are Bullet globals, shared by every Bullet world in the process.
    gContactAddedCallback = &OnContactAdded;
    gCompoundChildShapePairCallback = &ChildShapesCollide;
    gCompoundCompoundChildShapePairCallback = &ChildShapesCollide;
    // Every convex pair, also a body's part in a compound, asks the one depth solver (set before any pair exists).
    static_cast<btConvexConvexAlgorithm::CreateFunc*>(
        bt_->config.getCollisionAlgorithmCreateFunc(CONVEX_SHAPE_PROXYTYPE, CONVEX_SHAPE_PROXYTYPE))
        ->m_pdSolver = &bt_->depthSolver;
    btDiscreteDynamicsWorld& w = bt_->world;
    w.setGravity(ToBt(Physics::Gravity()));
    // Static objects only move when we move them; we refresh their boxes then.
    w.setForceUpdateAllAabbs(false);
    w.getPairCache()->setOverlapFilterCallback(&bt_->filter);
    // Deep overlaps (a body moved into a wall) are pushed out faster than Bullet's 0.2 allows; above 0.4 a
    // landing box starts to hop off the floor.
    w.getSolverInfo().m_erp2 = 0.4f;
    // The subscription is keyed by this, which the destructor uses to take it back before the
    // captured pointer goes stale.
    if (Runtime::Exists())
        Runtime::Get().frameStarted.Subscribe(Delegate<>::Callable([this] { inFrame_ = true; }, this));
    scratch_.contacts.reserve(8);
}

PhysicsWorld::~PhysicsWorld() {
    if (Runtime::Exists()) Runtime::Get().frameStarted.Unsubscribe(Delegate<>::AnyWithKey(this));
    btDiscreteDynamicsWorld& w = bt_->world;
    // Components can outlive the world and own their Bullet objects, so these are taken out while
    // bt_ still exists. The cleared world_ then turns later removals into no-ops.
    for (Collider* c : colliders_) {
        if (c->object_ && c->object_->getBroadphaseHandle()) w.removeCollisionObject(c->object_.get());
        c->world_ = nullptr;
        c->worldIndex_ = -1;
        c->placed_ = false;
    }
    for (Rigidbody* b : bodies_) {
        if (b->body_ && b->body_->isInWorld()) w.removeRigidBody(b->body_.get());
        b->world_ = nullptr;
        b->worldIndex_ = -1;
    }
}

void PhysicsWorld::FrameEnd() {
    // frameStarted sets the flag and this clears it; RemoveCollider delivers exit events just in
    // between.
    inFrame_ = false;
    ForgetUnusedRays();
}

int PhysicsWorld::OverlappingPairCount() const { return bt_->world.getPairCache()->getNumOverlappingPairs(); }

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    bt_->world.setGravity(ToBt(gravity));
    // Bullet hands the new gravity to its active bodies, so each body has to apply its own gravity
    // setting again.
    for (Rigidbody* b : bodies_) b->ApplyGravityFlag();
}

void PhysicsWorld::FilterChanged() {
    // Only marks the pairs; the next Sync filters them once, however many changes came before.
    filterDirty_ = true;
    synced_ = false;
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::AddCollider(Collider* c) {
    if (c->world_ == this) return;
    synced_ = false;
    c->world_ = this;
    c->worldIndex_ = static_cast<int>(colliders_.size());
    colliders_.push_back(c);
    c->needsPlace_ = true;
}

void PhysicsWorld::RemoveCollider(Collider* c, bool deliverExits) {
    if (c->world_ == this) {
        synced_ = false;
        // Must run while attached_ and the body's lists still name the collider.
        Unplace(c);
        int i = c->worldIndex_;
        if (i >= 0 && i < static_cast<int>(colliders_.size()) && colliders_[i] == c) {
            colliders_[i] = colliders_.back();
            colliders_[i]->worldIndex_ = i;
            colliders_.pop_back();
        }
        c->world_ = nullptr;
        // Set after the swap: when c is itself the last entry, the swap has just written its index
        // again.
        c->worldIndex_ = -1;
        c->needsPlace_ = false;
    }
    if (!deliverExits) return;
    // The collider is going away: its pairs end now, while it can still be named in the exit callbacks.
    std::vector<PendingEvent> exits;
    for (const PairEntry& p : previous_)
        if (p.a == c || p.b == c) exits.push_back(MakeEvent(EventKind::Exit, p));
    // The pairs are erased before delivery, so a callback that leads back here finds none left to
    // end twice.
    std::erase_if(previous_, [c](const PairEntry& p) { return p.a == c || p.b == c; });
    if (!inFrame_) return;
    for (const PendingEvent& e : exits) Deliver(e);
}

void PhysicsWorld::ColliderFreed(Collider* c) {
    RemoveCollider(c, false);
    // Freed without a destroy notice (a scene dropped before its creation calls): its pairs go without exits.
    std::erase_if(previous_, [c](const PairEntry& p) { return p.a == c || p.b == c; });
}

void PhysicsWorld::ColliderChanged(Collider* c) {
    if (c->world_ != this) return;
    // Queues a full Unplace and Place, so several changes before the next Sync build one new
    // shape.
    c->needsPlace_ = true;
    synced_ = false;
}

void PhysicsWorld::AddBody(Rigidbody* b) {
    if (b->world_ == this) return;
    synced_ = false;
    b->world_ = this;
    b->worldIndex_ = static_cast<int>(bodies_.size());
    bodies_.push_back(b);
    // The body keeps this shape to fall back on whenever it has no solids, as Bullet needs some
    // shape at all times.
    if (!b->emptyShape_) b->emptyShape_ = std::make_unique<btEmptyShape>();
    // A body that was removed earlier keeps its Bullet object and reuses it here. The null motion
    // state means poses are read and written directly, and RebuildBody replaces the inertia given
    // here.
    if (!b->body_) {
        btRigidBody::btRigidBodyConstructionInfo info(b->mass_, nullptr, b->emptyShape_.get(), btVector3(1, 1, 1));
        b->body_ = std::make_unique<btRigidBody>(info);
        b->body_->setUserPointer(b);
        b->body_->setUserIndex(KIND_BODY);
        b->body_->setSleepingThresholds(SLEEP_LINEAR, SLEEP_ANGULAR);
    }
    Transform* t = b->GetTransform();
    b->body_->setCenterOfMassTransform(ToBt(t->Position(), t->Rotation()));
    b->shapeDirty_ = true;
    // Colliders on or below this object may now belong to it. They join at the next Sync; until
    // then the body is in the world with the empty shape.
    attachmentsDirty_ = true;
    RebuildBody(b);
}

void PhysicsWorld::RemoveBody(Rigidbody* b) {
    if (b->world_ != this) return;
    synced_ = false;
    RemoveBodyFromBullet(b);
    // The body must let go of its shape before the compound and the colliders' shapes are freed
    // below.
    if (b->body_) b->body_->setCollisionShape(b->emptyShape_.get());
    b->compound_.reset();
    btDiscreteDynamicsWorld& w = bt_->world;
    for (Collider* c : b->solids_) {
        c->shape_.reset();
        c->placed_ = false;
        c->childIndex_ = -1;
        c->attached_ = nullptr;
        // Colliders still registered here are placed again by the next Sync, under an outer body
        // if FindBody finds one, otherwise as static objects.
        c->needsPlace_ = c->world_ == this;
    }
    for (Collider* c : b->triggers_) {
        if (c->object_ && c->object_->getBroadphaseHandle()) w.removeCollisionObject(c->object_.get());
        c->object_.reset();
        c->shape_.reset();
        c->placed_ = false;
        c->attached_ = nullptr;
        c->needsPlace_ = c->world_ == this;
    }
    b->solids_.clear();
    b->triggers_.clear();
    int i = b->worldIndex_;
    if (i >= 0 && i < static_cast<int>(bodies_.size()) && bodies_[i] == b) {
        bodies_[i] = bodies_.back();
        bodies_[i]->worldIndex_ = i;
        bodies_.pop_back();
    }
    b->world_ = nullptr;
    b->worldIndex_ = -1;
    attachmentsDirty_ = true;
}

void PhysicsWorld::BodyTypeChanged(Rigidbody* b) {
    if (b->world_ != this) return;
    synced_ = false;
    b->shapeDirty_ = true;
    // Rebuilt at once, so mass, flags and activation match the new type before the next step.
    RebuildBody(b);
    // Kinematic and dynamic bodies pair differently with static colliders.
    filterDirty_ = true;
}

void PhysicsWorld::ComponentDestroyed(Component* component) {
    // A collider's pairs end with exit events here, whereas ColliderFreed drops them silently.
    if (auto* c = ComponentCast<Collider>(component)) {
        RemoveCollider(c, true);
    } else if (auto* b = ComponentCast<Rigidbody>(component)) {
        RemoveBody(b);
    }
}

// Looks for the nearest body, starting on the collider's own object and going up. Bodies outside
// this world or about to be destroyed are passed over, so a collider can move to an outer body.
// Null makes it static.
Rigidbody* PhysicsWorld::FindBody(Collider* c) const {
    for (Transform* t = c->GetTransform(); t; t = t->Parent()) {
        GameObject* o = t->GetGameObject();
        for (auto& comp : o->Components()) {
            auto* b = ComponentCast<Rigidbody>(comp.get());
            if (b && b->world_ == this && !b->IsDestroyRequested()) return b;
        }
    }
    return nullptr;
}

}  // namespace engine
