#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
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

Collider* ColliderOfWrapper(const btCollisionObjectWrapper* w) {
    if (void* p = w->getCollisionShape()->getUserPointer()) return static_cast<Collider*>(p);
    const btCollisionObject* o = w->getCollisionObject();
    int kind = o->getUserIndex();
    if (kind == KIND_STATIC || kind == KIND_STATIC_TRIGGER || kind == KIND_BODY_TRIGGER)
        return static_cast<Collider*>(o->getUserPointer());
    return nullptr;
}

int CombinePriority(PhysicMaterialCombine c) {
    switch (c) {
        case PhysicMaterialCombine::Average: return 0;
        case PhysicMaterialCombine::Minimum: return 1;
        case PhysicMaterialCombine::Multiply: return 2;
        case PhysicMaterialCombine::Maximum: return 3;
    }
    return 0;
}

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
    if (!c0 || !c1) return true;
    return LayersCollide(BulletAccess::LayerMaskOf(*c0), BulletAccess::LayerMaskOf(*c1));
}

}  // namespace

bool LayersCollide(uint32_t a, uint32_t b) {
    while (a) {
        int layer = __builtin_ctz(a);
        if (Physics::LayerCollisionMask(layer) & b) return true;
        a &= a - 1;
    }
    return false;
}

Rigidbody* BodyOf(const btCollisionObject* o) {
    switch (o->getUserIndex()) {
        case KIND_BODY: return static_cast<Rigidbody*>(o->getUserPointer());
        case KIND_BODY_TRIGGER: return static_cast<Collider*>(o->getUserPointer())->AttachedRigidbody();
        default: return nullptr;
    }
}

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
    if (!IsTriggerShape(a) && !IsTriggerShape(b))
        return exact.calcPenDepth(simplexSolver, a, b, poseA, poseB, v, pa, pb, debugDraw);
    btVector3 axis = poseB.getOrigin() - poseA.getOrigin();
    axis = axis.length2() > SIMD_EPSILON ? axis.normalized() : btVector3(0, 1, 0);
    // The inner shapes meet, so along any line A's farthest point toward B lies past B's farthest point back.
    pa = poseA(a->localGetSupportingVertex(axis * poseA.getBasis()));
    pb = poseB(b->localGetSupportingVertex(-axis * poseB.getBasis()));
    v = axis;
    return true;
}

namespace {
// How far apart, or how deep inside each other, two boxes must be for the box test to settle their pair: Bullet keeps a
// contact up to 2 cm beyond where it was found, so near the touching point only its own clipping gives its answer.
constexpr float BOX_TEST_BAND = 0.05f;
// A point that marks a pair the box test found touching (its only point).
int boxTestMark = 0;

// The greatest separation of two boxes along the axes that can part them (their faces' normals and the crossings
// of their edges): positive when they are apart by that much, negative when the shallowest way out is that deep.
float BoxSeparation(const btBoxShape& a, const btTransform& poseA, const btBoxShape& b, const btTransform& poseB) {
    const btVector3 ha = a.getHalfExtentsWithMargin(), hb = b.getHalfExtentsWithMargin();
    const btMatrix3x3& ra = poseA.getBasis();
    const btMatrix3x3& rb = poseB.getBasis();
    btVector3 axA[3], axB[3];
    for (int i = 0; i < 3; ++i) {
        axA[i] = ra.getColumn(i);
        axB[i] = rb.getColumn(i);
    }
    float r[3][3], absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = axA[i].dot(axB[j]);
            absR[i][j] = std::fabs(r[i][j]);
        }
    const btVector3 d = poseB.getOrigin() - poseA.getOrigin();
    const float t[3] = {d.dot(axA[0]), d.dot(axA[1]), d.dot(axA[2])};
    float best = -SIMD_INFINITY;
    for (int i = 0; i < 3; ++i)
        best = std::max(best, std::fabs(t[i]) - (ha[i] + hb[0] * absR[i][0] + hb[1] * absR[i][1] + hb[2] * absR[i][2]));
    for (int j = 0; j < 3; ++j)
        best = std::max(best, std::fabs(d.dot(axB[j])) -
                                  (ha[0] * absR[0][j] + ha[1] * absR[1][j] + ha[2] * absR[2][j] + hb[j]));
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            // Parallel edges cross in no direction of their own; the faces' normals stand for them.
            const float length = std::sqrt(std::max(0.0f, 1.0f - r[i][j] * r[i][j]));
            if (length < 1e-3f) continue;
            const float gap = std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) -
                              (ha[i1] * absR[i2][j] + ha[i2] * absR[i1][j] + hb[j1] * absR[i][j2] + hb[j2] * absR[i][j1]);
            best = std::max(best, gap / length);
        }
    }
    return best;
}

bool HasTouchingPoint(const btPersistentManifold& m) {
    for (int k = 0; k < m.getNumContacts(); ++k)
        if (m.getContactPoint(k).getDistance() <= 0.0f) return true;
    return false;
}
}  // namespace

void TriggerBoxNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const btCollisionShape* s0 = o0->getCollisionShape();
    const btCollisionShape* s1 = o1->getCollisionShape();
    if (!(IsTriggerKind(o0->getUserIndex()) || IsTriggerKind(o1->getUserIndex())) ||
        s0->getShapeType() != BOX_SHAPE_PROXYTYPE || s1->getShapeType() != BOX_SHAPE_PROXYTYPE ||
        !dispatcher.needsCollision(o0, o1)) {
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
        return;
    }
    const float separation = BoxSeparation(*static_cast<const btBoxShape*>(s0), o0->getWorldTransform(),
                                           *static_cast<const btBoxShape*>(s1), o1->getWorldTransform());
    const bool apart = separation > BOX_TEST_BAND, inside = separation < -BOX_TEST_BAND;
    // The pair's algorithm and manifold are made as Bullet makes them, so every manifold keeps its place in the
    // dispatcher's list (the solver's order follows it).
    if (!pair.m_algorithm) {
        btCollisionObjectWrapper w0(nullptr, s0, o0, o0->getWorldTransform(), -1, -1);
        btCollisionObjectWrapper w1(nullptr, s1, o1, o1->getWorldTransform(), -1, -1);
        pair.m_algorithm = dispatcher.findAlgorithm(&w0, &w1, nullptr, BT_CONTACT_POINT_ALGORITHMS);
    }
    if (!pair.m_algorithm) return;
    btManifoldArray manifolds;
    pair.m_algorithm->getAllContactManifolds(manifolds);
    // A point the box test left is no contact of Bullet's: it goes before Bullet's clipping sees the pair.
    for (int i = 0; i < manifolds.size(); ++i)
        if (manifolds[i]->getNumContacts() == 1 && manifolds[i]->getContactPoint(0).m_userPersistentData == &boxTestMark)
            manifolds[i]->clearManifold();
    if (!apart && !inside) {
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
        return;
    }
    if (ShortcutChecks::on) {
        // Compared with Bullet's clipping of the two boxes as they are now: a contact Bullet kept from earlier steps
        // may outlive the overlap (see docs/physics.md).
        for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
        bool touching = false;
        for (int i = 0; i < manifolds.size(); ++i) touching = touching || HasTouchingPoint(*manifolds[i]);
        if (touching != inside) {
            ++ShortcutChecks::mismatches;
            Logger::Error(std::string("Physics: the box test of a trigger pair differs from Bullet's (") +
                          (inside ? "inside" : "apart") + ", separation " + std::to_string(separation) + ").");
        }
    }
    for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
    if (!inside || manifolds.size() == 0) return;
    // One point says the two touch (a trigger's contacts carry nothing else): midway between the centres.
    btPersistentManifold* m = manifolds[0];
    const bool same = m->getBody0() == o0;
    const btCollisionObject* a = same ? o0 : o1;
    const btCollisionObject* b = same ? o1 : o0;
    const btVector3 middle = (a->getWorldTransform().getOrigin() + b->getWorldTransform().getOrigin()) * 0.5f;
    btVector3 normal = a->getWorldTransform().getOrigin() - b->getWorldTransform().getOrigin();
    normal = normal.length2() > SIMD_EPSILON ? normal.normalized() : btVector3(0, 1, 0);
    btManifoldPoint point(a->getWorldTransform().invXform(middle), b->getWorldTransform().invXform(middle), normal,
                          separation);
    point.m_positionWorldOnA = middle;
    point.m_positionWorldOnB = middle;
    point.m_index0 = point.m_index1 = -1;
    point.m_partId0 = point.m_partId1 = -1;
    point.m_userPersistentData = &boxTestMark;
    m->addManifoldPoint(point);
}

// Which pairs the broadphase keeps: one side needs a body (never the same one), two solid sides need a dynamic
// body, and the layers must collide.
bool PairAllowed(const btCollisionObject* a, const btCollisionObject* b) {
    int ka = a->getUserIndex(), kb = b->getUserIndex();
    if (ka == KIND_NONE || kb == KIND_NONE) return false;
    Rigidbody* ba = BodyOf(a);
    Rigidbody* bb = BodyOf(b);
    if (!ba && !bb) return false;
    if (ba == bb) return false;
    if (!IsTriggerKind(ka) && !IsTriggerKind(kb)) {
        bool dynamicA = ba && !ba->IsKinematic();
        bool dynamicB = bb && !bb->IsKinematic();
        if (!dynamicA && !dynamicB) return false;
    }
    return LayersCollide(BulletAccess::LayerMaskOf(a), BulletAccess::LayerMaskOf(b));
}

// ---------------------------------------------------------------- lifetime

PhysicsWorld& PhysicsWorld::Get() {
    if (PhysicsWorld* world = Find()) return *world;
    return *Runtime::Get().AddSystem(std::make_unique<PhysicsWorld>());
}

PhysicsWorld* PhysicsWorld::Find() { return Runtime::FindSystem<PhysicsWorld>(); }

PhysicsWorld::PhysicsWorld() : bt_(std::make_unique<Bullet>()) {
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
    bt_->dispatcher.setNearCallback(&TriggerBoxNearCallback);
    // Deep overlaps (a body moved into a wall) are pushed out faster than Bullet's 0.2 allows; above 0.4 a
    // landing box starts to hop off the floor.
    w.getSolverInfo().m_erp2 = 0.4f;
    if (Runtime::Exists())
        Runtime::Get().frameStarted.Subscribe(Delegate<>::Callable([this] { inFrame_ = true; }, this));
    scratch_.contacts.reserve(8);
}

PhysicsWorld::~PhysicsWorld() {
    if (Runtime::Exists()) Runtime::Get().frameStarted.Unsubscribe(Delegate<>::AnyWithKey(this));
    btDiscreteDynamicsWorld& w = bt_->world;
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

void PhysicsWorld::FrameEnd() { inFrame_ = false; }

int PhysicsWorld::OverlappingPairCount() const { return bt_->world.getPairCache()->getNumOverlappingPairs(); }

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    bt_->world.setGravity(ToBt(gravity));
    for (Rigidbody* b : bodies_) b->ApplyGravityFlag();
}

void PhysicsWorld::FilterChanged() {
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
        Unplace(c);
        int i = c->worldIndex_;
        if (i >= 0 && i < static_cast<int>(colliders_.size()) && colliders_[i] == c) {
            colliders_[i] = colliders_.back();
            colliders_[i]->worldIndex_ = i;
            colliders_.pop_back();
        }
        c->world_ = nullptr;
        c->worldIndex_ = -1;
        c->needsPlace_ = false;
    }
    if (!deliverExits) return;
    // The collider is going away: its pairs end now, while it can still be named in the exit callbacks.
    std::vector<PendingEvent> exits;
    for (const PairEntry& p : previous_)
        if (p.a == c || p.b == c) exits.push_back(MakeEvent(EventKind::Exit, p));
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
    c->needsPlace_ = true;
    synced_ = false;
}

void PhysicsWorld::AddBody(Rigidbody* b) {
    if (b->world_ == this) return;
    synced_ = false;
    b->world_ = this;
    b->worldIndex_ = static_cast<int>(bodies_.size());
    bodies_.push_back(b);
    if (!b->emptyShape_) b->emptyShape_ = std::make_unique<btEmptyShape>();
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
    attachmentsDirty_ = true;
    RebuildBody(b);
}

void PhysicsWorld::RemoveBody(Rigidbody* b) {
    if (b->world_ != this) return;
    synced_ = false;
    RemoveBodyFromBullet(b);
    if (b->body_) b->body_->setCollisionShape(b->emptyShape_.get());
    b->compound_.reset();
    btDiscreteDynamicsWorld& w = bt_->world;
    for (Collider* c : b->solids_) {
        c->shape_.reset();
        c->placed_ = false;
        c->childIndex_ = -1;
        c->attached_ = nullptr;
        c->needsPlace_ = c->world_ == this;
    }
    for (Collider* c : b->triggers_) {
        NoteBox(c->object_.get());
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
    RebuildBody(b);
    // Kinematic and dynamic bodies pair differently with static colliders.
    filterDirty_ = true;
}

void PhysicsWorld::ComponentDestroyed(Component* component) {
    if (auto* c = ComponentCast<Collider>(component)) {
        RemoveCollider(c, true);
    } else if (auto* b = ComponentCast<Rigidbody>(component)) {
        RemoveBody(b);
    }
}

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
