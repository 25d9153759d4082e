#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

PhysicsWorld* g_world = nullptr;

// Bodies slower than these for two seconds fall asleep (Bullet's defaults put a slow slide to sleep).
constexpr float SLEEP_LINEAR = 0.1f;
constexpr float SLEEP_ANGULAR = 0.1f;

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

bool IsTriggerKind(int kind) { return kind == KIND_STATIC_TRIGGER || kind == KIND_BODY_TRIGGER; }

Vector3 AbsScale(const Vector3& s) { return Vector3(std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)); }

bool NearlyIdentity(const Vector3& p, const Quaternion& q) {
    return p.SqrMagnitude() < 1e-12f && std::fabs(q.x) < 1e-6f && std::fabs(q.y) < 1e-6f && std::fabs(q.z) < 1e-6f;
}

bool SamePose(const Vector3& p0, const Quaternion& q0, const Vector3& p1, const Quaternion& q1) {
    return (p0 - p1).SqrMagnitude() < 1e-12f && std::fabs(Quaternion::Dot(q0, q1)) > 1.0f - 1e-7f;
}

// Which colliders a Bullet object and a contact's child index stand for.
Collider* ColliderOf(const btCollisionObject* o, int childIndex) {
    switch (o->getUserIndex()) {
        case KIND_STATIC:
        case KIND_STATIC_TRIGGER:
        case KIND_BODY_TRIGGER: return static_cast<Collider*>(o->getUserPointer());
        case KIND_BODY: {
            auto* b = static_cast<Rigidbody*>(o->getUserPointer());
            return b->InternalChild(childIndex);
        }
        default: return nullptr;
    }
}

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
bool OnContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int, const btCollisionObjectWrapper* w1,
                    int, int) {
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
    return LayersCollide(1u << c0->InternalLayer(), 1u << c1->InternalLayer());
}

}  // namespace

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
    uint32_t la = ka == KIND_BODY ? ba->InternalLayers() : 1u << static_cast<Collider*>(a->getUserPointer())->InternalLayer();
    uint32_t lb = kb == KIND_BODY ? bb->InternalLayers() : 1u << static_cast<Collider*>(b->getUserPointer())->InternalLayer();
    return LayersCollide(la, lb);
}

namespace {
struct LayerFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return PairAllowed(static_cast<const btCollisionObject*>(p0->m_clientObject),
                           static_cast<const btCollisionObject*>(p1->m_clientObject));
    }
};
}  // namespace

struct PhysicsWorld::Bullet {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    LayerFilter filter;
};

// ---------------------------------------------------------------- lifetime

PhysicsWorld& PhysicsWorld::Get() {
    if (g_world) return *g_world;
    return *Runtime::Get().AddSystem(std::make_unique<PhysicsWorld>());
}

PhysicsWorld* PhysicsWorld::Find() { return g_world; }

PhysicsWorld::PhysicsWorld() : bt_(std::make_unique<Bullet>()) {
    g_world = this;
    gContactAddedCallback = &OnContactAdded;
    gCompoundChildShapePairCallback = &ChildShapesCollide;
    gCompoundCompoundChildShapePairCallback = &ChildShapesCollide;
    btDiscreteDynamicsWorld& w = bt_->world;
    w.setGravity(ToBt(Physics::Gravity()));
    // Static objects only move when we move them; we refresh their boxes then.
    w.setForceUpdateAllAabbs(false);
    w.getPairCache()->setOverlapFilterCallback(&bt_->filter);
    // Deep overlaps (a body moved into a wall) are pushed out faster than Bullet's 0.2 allows; above 0.4 a
    // landing box starts to hop off the floor.
    w.getSolverInfo().m_erp2 = 0.4f;
    if (Runtime::Exists())
        Runtime::Get().frameStarted.Subscribe(Delegate<>::Callable([this] { inFrame_ = true; }, this));
    scratch_.contacts.reserve(8);
}

PhysicsWorld::~PhysicsWorld() {
    if (Runtime::Exists()) Runtime::Get().frameStarted.Unsubscribe(Delegate<>::Callable([] {}, this));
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
    if (g_world == this) g_world = nullptr;
}

void PhysicsWorld::FrameEnd() { inFrame_ = false; }

int PhysicsWorld::OverlappingPairCount() const { return bt_->world.getPairCache()->getNumOverlappingPairs(); }

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    bt_->world.setGravity(ToBt(gravity));
    for (Rigidbody* b : bodies_) b->ApplyGravityFlag();
}

void PhysicsWorld::FilterChanged() { filterDirty_ = true; }

// ---------------------------------------------------------------- registration

void PhysicsWorld::AddCollider(Collider* c) {
    if (c->world_ == this) return;
    c->world_ = this;
    c->worldIndex_ = static_cast<int>(colliders_.size());
    colliders_.push_back(c);
    c->needsPlace_ = true;
}

void PhysicsWorld::RemoveCollider(Collider* c, bool deliverExits) {
    if (c->world_ == this) {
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
        if (p.a == c || p.b == c) exits.push_back({EventKind::Exit, p.trigger, Ref<Collider>(p.a), Ref<Collider>(p.b), 0, 0});
    std::erase_if(previous_, [c](const PairEntry& p) { return p.a == c || p.b == c; });
    if (!inFrame_) return;
    for (const PendingEvent& e : exits) Deliver(e);
}

void PhysicsWorld::ColliderChanged(Collider* c) {
    if (c->world_ == this) c->needsPlace_ = true;
}

void PhysicsWorld::AddBody(Rigidbody* b) {
    if (b->world_ == this) return;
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
    b->shapeDirty_ = true;
    RebuildBody(b);
    // Kinematic and dynamic bodies pair differently with static colliders.
    filterDirty_ = true;
}

void PhysicsWorld::ComponentDestroyed(Component* component) {
    if (auto* c = dynamic_cast<Collider*>(component)) {
        RemoveCollider(c, true);
    } else if (auto* b = dynamic_cast<Rigidbody*>(component)) {
        RemoveBody(b);
    }
}

Rigidbody* PhysicsWorld::FindBody(Collider* c) const {
    for (Transform* t = c->GetTransform(); t; t = t->Parent()) {
        GameObject* o = t->GetGameObject();
        for (auto& comp : o->Components()) {
            auto* b = dynamic_cast<Rigidbody*>(comp.get());
            if (b && b->world_ == this && !b->IsDestroyRequested()) return b;
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------- placing colliders in Bullet

void PhysicsWorld::Place(Collider* c) {
    c->needsPlace_ = false;
    Transform* t = c->GetTransform();
    Rigidbody* b = FindBody(c);
    c->attached_ = b;
    c->layer_ = c->GetGameObject()->Layer();
    c->scale_ = AbsScale(t->LossyScale());
    c->shape_ = c->BuildShape(c->scale_);
    if (!c->shape_) return;
    c->shape_->setUserPointer(c);
    Vector3 p;
    Quaternion q;
    c->ShapePose(p, q);
    if (b) {
        Transform* bt = b->GetTransform();
        Quaternion inv = Quaternion::Inverse(bt->Rotation());
        c->localPosition_ = inv * (p - bt->Position());
        c->localRotation_ = (inv * q).Normalized();
    }
    if (b && !c->isTrigger_) {
        auto it = std::lower_bound(b->solids_.begin(), b->solids_.end(), c, [](Collider* x, Collider* y) {
            return x->GetInstanceID() < y->GetInstanceID();
        });
        b->solids_.insert(it, c);
        b->shapeDirty_ = true;
        c->placed_ = true;
        return;
    }
    c->object_ = std::make_unique<btCollisionObject>();
    btCollisionObject* o = c->object_.get();
    o->setCollisionShape(c->shape_.get());
    o->setUserPointer(c);
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (b) {
        o->setUserIndex(KIND_BODY_TRIGGER);
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE;
        o->setWorldTransform(b->body_->getWorldTransform() * ToBt(c->localPosition_, c->localRotation_));
        b->triggers_.push_back(c);
    } else {
        o->setUserIndex(c->isTrigger_ ? KIND_STATIC_TRIGGER : KIND_STATIC);
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        if (c->isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        o->setWorldTransform(ToBt(p, q));
    }
    o->setCollisionFlags(flags);
    bt_->world.addCollisionObject(o, 1, -1);
    o->forceActivationState(b ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    c->placed_ = true;
}

void PhysicsWorld::Unplace(Collider* c) {
    Rigidbody* b = c->attached_.Get();
    if (c->placed_) {
        if (c->object_) {
            WakeTouching(c->object_.get());
            if (c->object_->getBroadphaseHandle()) bt_->world.removeCollisionObject(c->object_.get());
            if (b) std::erase(b->triggers_, c);
            c->object_.reset();
        } else if (b) {
            auto it = std::find(b->solids_.begin(), b->solids_.end(), c);
            if (it != b->solids_.end()) {
                b->solids_.erase(it);
                b->shapeDirty_ = true;
                // Rebuild now: the body's shape must not keep pointing at the shape freed below.
                RebuildBody(b);
            }
        }
    }
    c->shape_.reset();
    c->placed_ = false;
    c->childIndex_ = -1;
}

void PhysicsWorld::RemoveBodyFromBullet(Rigidbody* b) {
    if (b->body_ && b->body_->isInWorld()) {
        WakeTouching(b->body_.get());
        bt_->world.removeRigidBody(b->body_.get());
    }
}

void PhysicsWorld::RebuildBody(Rigidbody* b) {
    b->shapeDirty_ = false;
    btRigidBody* body = b->body_.get();
    if (!body) return;
    RemoveBodyFromBullet(b);
    uint32_t layers = 0;
    for (Collider* c : b->solids_) layers |= 1u << c->layer_;
    b->layers_ = layers;

    std::unique_ptr<btCollisionShape> compound;
    btCollisionShape* shape = b->emptyShape_.get();
    if (b->solids_.size() == 1 && NearlyIdentity(b->solids_[0]->localPosition_, b->solids_[0]->localRotation_)) {
        shape = b->solids_[0]->shape_.get();
        b->solids_[0]->childIndex_ = 0;
    } else if (!b->solids_.empty()) {
        auto comp = std::make_unique<btCompoundShape>(true, static_cast<int>(b->solids_.size()));
        for (size_t i = 0; i < b->solids_.size(); ++i) {
            Collider* c = b->solids_[i];
            comp->addChildShape(ToBt(c->localPosition_, c->localRotation_), c->shape_.get());
            c->childIndex_ = static_cast<int>(i);
        }
        shape = comp.get();
        compound = std::move(comp);
    }
    body->setCollisionShape(shape);
    b->compound_ = std::move(compound);

    bool dynamic = !b->isKinematic_;
    btVector3 inertia(0, 0, 0);
    if (dynamic) {
        if (b->solids_.empty())
            inertia = btVector3(1, 1, 1) * b->mass_;
        else
            shape->calculateLocalInertia(b->mass_, inertia);
    }
    int flags = body->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (dynamic)
        flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
    else
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body->setCollisionFlags(flags);
    body->setMassProps(dynamic ? b->mass_ : 0.0f, inertia);
    body->updateInertiaTensor();
    if (!dynamic) {
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
        body->forceActivationState(DISABLE_DEACTIVATION);
    } else if (body->getActivationState() == DISABLE_DEACTIVATION) {
        body->forceActivationState(ACTIVE_TAG);
    }
    b->ApplyFactors();
    b->ApplyDamping();
    bt_->world.addRigidBody(body, 1, -1);
    b->ApplyGravityFlag();
    if (dynamic) body->activate(true);
    for (Collider* c : b->triggers_) c->object_->setWorldTransform(body->getWorldTransform() * ToBt(c->localPosition_, c->localRotation_));
}

void PhysicsWorld::TeleportBody(Rigidbody* b, const Vector3& position, const Quaternion& rotation) {
    btRigidBody* body = b->body_.get();
    if (!body) return;
    btTransform t = ToBt(position, rotation.Normalized());
    if (b->isKinematic_) {
        body->setWorldTransform(t);
        body->setInterpolationWorldTransform(t);
    } else {
        body->setCenterOfMassTransform(t);
        body->activate(true);
    }
    if (body->isInWorld()) bt_->world.updateSingleAabb(body);
    UpdateBodyTriggers(b);
}

void PhysicsWorld::UpdateBodyTriggers(Rigidbody* b) {
    if (b->triggers_.empty()) return;
    const btTransform& bt = b->body_->getWorldTransform();
    for (Collider* c : b->triggers_) {
        c->object_->setWorldTransform(bt * ToBt(c->localPosition_, c->localRotation_));
        bt_->world.updateSingleAabb(c->object_.get());
    }
}

void PhysicsWorld::UpdateOwnObjectPose(Collider* c) {
    Vector3 p;
    Quaternion q;
    c->ShapePose(p, q);
    btCollisionObject* o = c->object_.get();
    o->setWorldTransform(ToBt(p, q));
    WakeTouching(o);
    bt_->world.updateSingleAabb(o);
}

void PhysicsWorld::WakeTouching(btCollisionObject* object) {
    btDispatcher* d = bt_->world.getDispatcher();
    int n = d->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = d->getManifoldByIndexInternal(i);
        if (m->getBody0() == object) const_cast<btCollisionObject*>(m->getBody1())->activate();
        else if (m->getBody1() == object) const_cast<btCollisionObject*>(m->getBody0())->activate();
    }
}

// ---------------------------------------------------------------- sync

void PhysicsWorld::Sync() {
    if (attachmentsDirty_) {
        attachmentsDirty_ = false;
        for (Collider* c : colliders_)
            if (!c->placed_ || FindBody(c) != c->attached_.Get()) c->needsPlace_ = true;
    }
    for (Rigidbody* b : bodies_) {
        Transform* t = b->GetTransform();
        if (t->PhysicsDirty()) TeleportBody(b, t->Position(), t->Rotation());
    }
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider* c = colliders_[i];
        Transform* t = c->GetTransform();
        bool dirty = t->PhysicsDirty();
        int layer = c->GetGameObject()->Layer();
        Rigidbody* b = c->attached_.Get();
        if (dirty && !c->needsPlace_) {
            // A new parent may mean a new body; a new scale means a new shape.
            if (FindBody(c) != b || !(AbsScale(t->LossyScale()) == c->scale_)) c->needsPlace_ = true;
        }
        if (c->needsPlace_) {
            Unplace(c);
            Place(c);
            if (c->placed_ && !c->object_) filterDirty_ = true;
            t->ClearPhysicsDirty();
            continue;
        }
        if (!c->placed_) {
            t->ClearPhysicsDirty();
            continue;
        }
        if (layer != c->layer_) {
            c->layer_ = layer;
            if (b && !c->object_) {
                uint32_t layers = 0;
                for (Collider* s : b->solids_) layers |= 1u << s->layer_;
                b->layers_ = layers;
            }
            filterDirty_ = true;
        }
        if (!dirty) continue;
        if (!b) {
            UpdateOwnObjectPose(c);
        } else if (c->GetGameObject() != b->GetGameObject()) {
            Vector3 p;
            Quaternion q;
            c->ShapePose(p, q);
            Transform* bt = b->GetTransform();
            Quaternion inv = Quaternion::Inverse(bt->Rotation());
            Vector3 lp = inv * (p - bt->Position());
            Quaternion lq = (inv * q).Normalized();
            if (!SamePose(lp, lq, c->localPosition_, c->localRotation_)) {
                c->localPosition_ = lp;
                c->localRotation_ = lq;
                if (c->object_) {
                    // a trigger: posed with its body below
                } else if (b->compound_ && c->childIndex_ >= 0) {
                    static_cast<btCompoundShape*>(b->compound_.get())->updateChildTransform(c->childIndex_, ToBt(lp, lq));
                    if (b->body_->isInWorld()) bt_->world.updateSingleAabb(b->body_.get());
                } else {
                    b->shapeDirty_ = true;
                }
            }
        }
    }
    for (Rigidbody* b : bodies_) {
        if (b->shapeDirty_) {
            RebuildBody(b);
            filterDirty_ = true;
        }
        UpdateBodyTriggers(b);
        b->GetTransform()->ClearPhysicsDirty();
    }
    for (Collider* c : colliders_) c->GetTransform()->ClearPhysicsDirty();
    if (filterDirty_) RefilterPairs();
}

void PhysicsWorld::RefilterPairs() {
    filterDirty_ = false;
    btOverlappingPairCache* cache = bt_->world.getPairCache();
    btDispatcher* dispatcher = bt_->world.getDispatcher();
    // Drop pairs the matrix no longer allows (their manifolds go with them), and make compound bodies rebuild
    // their child contacts, whose layers are checked per child.
    struct Remover : btOverlapCallback {
        btOverlappingPairCache* cache;
        btDispatcher* dispatcher;
        bool processOverlap(btBroadphasePair& pair) override {
            auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
            auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
            if (!PairAllowed(a, b)) return true;
            if (a->getUserIndex() == KIND_BODY || b->getUserIndex() == KIND_BODY) cache->cleanOverlappingPair(pair, dispatcher);
            return false;
        }
    } remover;
    remover.cache = cache;
    remover.dispatcher = dispatcher;
    cache->processAllOverlappingPairs(&remover, dispatcher);
    // Pairs allowed again are found only when something moves; look for them now. Every allowed pair has a
    // body or a body's trigger on one side, so probing those is enough.
    struct Adder : btBroadphaseAabbCallback {
        btOverlappingPairCache* cache;
        btBroadphaseProxy* self;
        bool process(const btBroadphaseProxy* proxy) override {
            if (proxy != self) cache->addOverlappingPair(self, const_cast<btBroadphaseProxy*>(proxy));
            return true;
        }
    } adder;
    adder.cache = cache;
    auto probe = [&](btCollisionObject* o) {
        btBroadphaseProxy* proxy = o ? o->getBroadphaseHandle() : nullptr;
        if (!proxy) return;
        adder.self = proxy;
        bt_->broadphase.aabbTest(proxy->m_aabbMin, proxy->m_aabbMax, adder);
    };
    for (Rigidbody* b : bodies_) {
        probe(b->body_.get());
        for (Collider* c : b->triggers_) probe(c->object_.get());
    }
}

// ---------------------------------------------------------------- step

void PhysicsWorld::FixedStep(float step) {
    Sync();
    for (Rigidbody* b : bodies_) {
        if (!b->hasMovePosition_ && !b->hasMoveRotation_) continue;
        btRigidBody* body = b->body_.get();
        btTransform t = body->getWorldTransform();
        if (b->hasMovePosition_) t.setOrigin(ToBt(b->movePosition_));
        if (b->hasMoveRotation_) t.setRotation(ToBt(b->moveRotation_.Normalized()));
        b->hasMovePosition_ = b->hasMoveRotation_ = false;
        if (b->isKinematic_) {
            // Keep the previous pose as the interpolation pose: Bullet derives the push velocity from the two.
            body->setWorldTransform(t);
        } else {
            body->setCenterOfMassTransform(t);
            body->activate(true);
        }
        bt_->world.updateSingleAabb(body);
        UpdateBodyTriggers(b);
        b->moved_ = true;
    }

    bt_->world.stepSimulation(step, 0, step);
    ++steps_;

    for (Rigidbody* b : bodies_) {
        btRigidBody* body = b->body_.get();
        bool write = b->isKinematic_ ? b->moved_ : body->isActive();
        b->moved_ = false;
        if (!write) continue;
        const btTransform& t = body->getWorldTransform();
        Transform* tr = b->GetTransform();
        tr->SetPositionAndRotation(FromBt(t.getOrigin()), FromBt(t.getRotation()));
        tr->ClearPhysicsDirty();
        for (Collider* c : b->solids_) c->GetTransform()->ClearPhysicsDirty();
        for (Collider* c : b->triggers_) c->GetTransform()->ClearPhysicsDirty();
        UpdateBodyTriggers(b);
    }

    CollectPairs();
    DiffAndDeliver();
}

void PhysicsWorld::CollectPairs() {
    raw_.clear();
    btDispatcher* d = bt_->world.getDispatcher();
    int n = d->getNumManifolds();
    int order = 0;
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = d->getManifoldByIndexInternal(i);
        int points = m->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        if (o0->getUserIndex() == KIND_NONE || o1->getUserIndex() == KIND_NONE) continue;
        bool trigger = IsTriggerKind(o0->getUserIndex()) || IsTriggerKind(o1->getUserIndex());
        for (int k = 0; k < points; ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            // Bullet keeps points up to its breaking distance; only overlap or touch counts.
            if (pt.getDistance() > 0.0f) continue;
            Collider* a = ColliderOf(o0, pt.m_index0);
            Collider* b = ColliderOf(o1, pt.m_index1);
            if (!a || !b || a == b) continue;
            if (!LayersCollide(1u << a->layer_, 1u << b->layer_)) continue;
            RawContact r;
            r.trigger = trigger;
            r.order = order++;
            r.contact.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            Vector3 normal = FromBt(pt.m_normalWorldOnB);  // from b toward a
            r.contact.separation = pt.getDistance();
            if (a->GetInstanceID() > b->GetInstanceID()) {
                std::swap(a, b);
                normal = -normal;
            }
            r.a = a;
            r.b = b;
            r.idA = a->GetInstanceID();
            r.idB = b->GetInstanceID();
            r.contact.normal = normal;
            raw_.push_back(r);
        }
    }
    std::sort(raw_.begin(), raw_.end(), [](const RawContact& x, const RawContact& y) {
        if (x.idA != y.idA) return x.idA < y.idA;
        if (x.idB != y.idB) return x.idB < y.idB;
        return x.order < y.order;
    });
    current_.clear();
    contacts_.clear();
    for (const RawContact& r : raw_) {
        if (current_.empty() || current_.back().idA != r.idA || current_.back().idB != r.idB) {
            PairEntry p;
            p.idA = r.idA;
            p.idB = r.idB;
            p.a = r.a;
            p.b = r.b;
            p.trigger = r.trigger;
            p.contactBegin = static_cast<int>(contacts_.size());
            current_.push_back(p);
        }
        contacts_.push_back(r.contact);
        ++current_.back().contactCount;
    }
}

void PhysicsWorld::DiffAndDeliver() {
    events_.clear();
    size_t i = 0, j = 0;
    auto less = [](const PairEntry& x, const PairEntry& y) { return x.idA != y.idA ? x.idA < y.idA : x.idB < y.idB; };
    while (i < previous_.size() || j < current_.size()) {
        if (j >= current_.size() || (i < previous_.size() && less(previous_[i], current_[j]))) {
            const PairEntry& p = previous_[i++];
            events_.push_back({EventKind::Exit, p.trigger, Ref<Collider>(p.a), Ref<Collider>(p.b), 0, 0});
        } else if (i >= previous_.size() || less(current_[j], previous_[i])) {
            const PairEntry& p = current_[j++];
            events_.push_back({EventKind::Enter, p.trigger, Ref<Collider>(p.a), Ref<Collider>(p.b), p.contactBegin, p.contactCount});
        } else {
            const PairEntry& p = current_[j++];
            ++i;
            events_.push_back({EventKind::Stay, p.trigger, Ref<Collider>(p.a), Ref<Collider>(p.b), p.contactBegin, p.contactCount});
        }
    }
    previous_.swap(current_);
    delivering_ = true;
    for (size_t e = 0; e < events_.size(); ++e) Deliver(events_[e]);
    delivering_ = false;
    events_.clear();
}

void PhysicsWorld::Deliver(const PendingEvent& e) {
    Collider* a = e.a.Get();
    Collider* b = e.b.Get();
    if (!a || !b) return;
    DeliverSide(e.kind, e.trigger, a, b, e.contactBegin, e.contactCount, true);
    a = e.a.Get();
    b = e.b.Get();
    if (!a || !b) return;
    DeliverSide(e.kind, e.trigger, b, a, e.contactBegin, e.contactCount, false);
}

void PhysicsWorld::DeliverSide(EventKind kind, bool trigger, Collider* self, Collider* other, int contactBegin,
                               int contactCount, bool selfIsA) {
    Ref<Collider> selfRef(self), otherRef(other);
    GameObject* selfObject = self->GetGameObject();
    Rigidbody* selfBody = self->AttachedRigidbody();
    GameObject* bodyObject = selfBody ? selfBody->GetGameObject() : nullptr;
    if (bodyObject == selfObject) bodyObject = nullptr;

    // A nested delivery (a collider destroyed from inside a callback) must not overwrite the outer record.
    Collision nested;
    Collision& record = delivering_ && kind == EventKind::Exit && contactCount == 0 ? nested : scratch_;
    if (!trigger) {
        Rigidbody* otherBody = other->AttachedRigidbody();
        record.collider = other;
        record.rigidbody = otherBody;
        record.gameObject = otherBody ? otherBody->GetGameObject() : other->GetGameObject();
        record.transform = record.gameObject->GetTransform();
        Vector3 vs = selfBody ? selfBody->Velocity() : Vector3::Zero();
        Vector3 vo = otherBody ? otherBody->Velocity() : Vector3::Zero();
        record.relativeVelocity = vo - vs;
        record.contacts.clear();
        for (int k = 0; k < contactCount; ++k) {
            ContactPoint cp = contacts_[static_cast<size_t>(contactBegin + k)];
            if (!selfIsA) cp.normal = -cp.normal;
            cp.thisCollider = self;
            cp.otherCollider = other;
            record.contacts.push_back(cp);
        }
    }

    auto callOn = [&](GameObject* object) {
        if (!object) return;
        const auto& components = object->Components();
        for (size_t i = 0; i < components.size(); ++i) {
            if (!selfRef || !otherRef) return;
            auto* behaviour = dynamic_cast<Behaviour*>(components[i].get());
            if (!behaviour || !behaviour->HasStarted() || behaviour->IsDestroyRequested() ||
                !behaviour->IsActiveAndEnabled())
                continue;
            if (trigger) {
                switch (kind) {
                    case EventKind::Enter: behaviour->OnTriggerEnter(other); break;
                    case EventKind::Stay: behaviour->OnTriggerStay(other); break;
                    case EventKind::Exit: behaviour->OnTriggerExit(other); break;
                }
            } else {
                switch (kind) {
                    case EventKind::Enter: behaviour->OnCollisionEnter(record); break;
                    case EventKind::Stay: behaviour->OnCollisionStay(record); break;
                    case EventKind::Exit: behaviour->OnCollisionExit(record); break;
                }
            }
        }
    };
    Ref<GameObject> bodyRef(bodyObject);
    callOn(selfObject);
    if (bodyRef && selfRef) callOn(bodyRef.Get());
}

// ---------------------------------------------------------------- rays

namespace {
struct RayFilterCallback : btCollisionWorld::RayResultCallback {
    btVector3 from, to;
    Vector3 origin;
    uint32_t mask = 0;
    bool hitTriggers = true;
    bool collectAll = false;
    struct Hit {
        float fraction;
        Collider* collider;
        btVector3 normal;
    };
    Hit best{2.0f, nullptr, btVector3(0, 0, 0)};
    std::vector<Hit>* hits = nullptr;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        int kind = o->getUserIndex();
        if (kind == KIND_NONE) return false;
        if (IsTriggerKind(kind) && !hitTriggers) return false;
        uint32_t layers = kind == KIND_BODY ? static_cast<Rigidbody*>(o->getUserPointer())->InternalLayers()
                                            : 1u << static_cast<Collider*>(o->getUserPointer())->InternalLayer();
        return (layers & mask) != 0;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const btCollisionObject* o = r.m_collisionObject;
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = o->getUserIndex() == KIND_BODY ? ColliderOf(o, child) : ColliderOf(o, -1);
        if (!c) return m_closestHitFraction;
        if (!((1u << c->InternalLayer()) & mask)) return m_closestHitFraction;
        if (c->IsTrigger() && !hitTriggers) return m_closestHitFraction;
        if (c->IsConvex() && c->ContainsPoint(origin)) return m_closestHitFraction;
        btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal : o->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (collectAll) {
            hits->push_back({r.m_hitFraction, c, normal});
            m_collisionObject = o;
            return m_closestHitFraction;
        }
        if (r.m_hitFraction < best.fraction ||
            (r.m_hitFraction == best.fraction && c->GetInstanceID() < best.collider->GetInstanceID())) {
            best = {r.m_hitFraction, c, normal};
        }
        m_collisionObject = o;
        m_closestHitFraction = best.fraction;
        return best.fraction;
    }
};

RaycastHit MakeHit(const RayFilterCallback::Hit& h, const Vector3& origin, const Vector3& dir, float length) {
    RaycastHit hit;
    hit.distance = h.fraction * length;
    hit.point = origin + dir * hit.distance;
    hit.normal = FromBt(h.normal).Normalized();
    hit.collider = h.collider;
    hit.rigidbody = h.collider->AttachedRigidbody();
    hit.transform = hit.rigidbody ? hit.rigidbody->GetTransform() : h.collider->GetTransform();
    return hit;
}
}  // namespace

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers, RaycastHit* nearest, std::vector<RaycastHit>* all) {
    if (all) all->clear();
    float len = direction.Magnitude();
    if (!(len > 1e-12f) || !(maxDistance >= 0.0f) || !std::isfinite(len)) return false;
    Vector3 dir = direction / len;
    float length = std::min(maxDistance, Physics::MAX_RAY_DISTANCE);
    Sync();
    RayFilterCallback cb;
    cb.origin = origin;
    cb.from = ToBt(origin);
    cb.to = ToBt(origin + dir * length);
    cb.mask = static_cast<uint32_t>(layerMask);
    cb.hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                     (triggers == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers);
    cb.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    std::vector<RayFilterCallback::Hit> hits;
    if (all) {
        cb.collectAll = true;
        cb.hits = &hits;
    }
    bt_->world.rayTest(cb.from, cb.to, cb);
    if (all) {
        std::sort(hits.begin(), hits.end(), [](const auto& x, const auto& y) {
            if (x.fraction != y.fraction) return x.fraction < y.fraction;
            return x.collider->GetInstanceID() < y.collider->GetInstanceID();
        });
        for (const auto& h : hits) all->push_back(MakeHit(h, origin, dir, length));
        return !hits.empty();
    }
    if (!cb.best.collider) return false;
    if (nearest) *nearest = MakeHit(cb.best, origin, dir, length);
    return true;
}

}  // namespace engine
