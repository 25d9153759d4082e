/*
 * Carries scene poses, layers and attachments into Bullet and brings simulated poses back.
 * FixedStep sets the order: Sync, requested moves, one Bullet step, write-back to the Transforms,
 * then pair collection and delivery. Sync skips its walk while nothing has changed; otherwise it
 * teleports bodies first, then handles colliders, then rebuilds bodies with a dirty shape, then
 * refilters pairs. A body's solid colliders are shapes inside the body's single Bullet object,
 * while triggers and colliders without a body own an object each. NoteBox calls surround most
 * moves, so that kept ray answers can learn what changed.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldBullet.h"
#include "engine/physics/Rigidbody.h"

// Keeping Bullet and the scene in step: placing colliders and bodies, the sync before steps and queries, and the
// step itself with its write-back.
namespace engine {
namespace {

// Drops the signs, so scales (-2, 1, 1) and (2, 1, 1) count as equal and mirroring an object does
// not make Sync build a new shape.
Vector3 AbsScale(const Vector3& s) { return Vector3(std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)); }

// Tests an offset below about 1e-6 units and no rotation. w is not looked at: in a unit quaternion
// with x, y and z near zero it is 1 or -1, and both mean no rotation.
bool NearlyIdentity(const Vector3& p, const Quaternion& q) {
    return p.SqrMagnitude() < 1e-12f && std::fabs(q.x) < 1e-6f && std::fabs(q.y) < 1e-6f && std::fabs(q.z) < 1e-6f;
}

// The absolute value matters because q and -q are the same rotation. The dot product is the cosine
// of half the angle between them, so the limit tolerates about a thousandth of a radian.
bool SamePose(const Vector3& p0, const Quaternion& q0, const Vector3& p1, const Quaternion& q1) {
    return (p0 - p1).SqrMagnitude() < 1e-12f && std::fabs(Quaternion::Dot(q0, q1)) > 1.0f - 1e-7f;
}

}  // namespace

// ---------------------------------------------------------------- placing colliders in Bullet

void PhysicsWorld::Place(Collider* c) {
    // Cleared before anything can fail: a collider that yields no shape stays unplaced and is not
    // retried on each Sync, until a change marks it again.
    c->needsPlace_ = false;
    Transform* t = c->GetTransform();
    Rigidbody* b = FindBody(c);
    // Body, layer and scale are recorded even when no shape results, because Sync compares against
    // them to detect a change.
    c->attached_ = b;
    c->layer_ = c->GetGameObject()->Layer();
    c->scale_ = AbsScale(t->LossyScale());
    c->shape_ = c->BuildShape(c->scale_);
    if (!c->shape_) return;
    // Inside a compound the Bullet object names the body, so this pointer is what leads contact
    // callbacks back to the collider.
    c->shape_->setUserPointer(c);
    Vector3 p;
    Quaternion q;
    c->ShapePose(p, q);
    if (b) {
        Transform* bt = b->GetTransform();
        // Expresses the shape's world pose in the body's frame, without the body's scale. With an
        // unrotated body at (10, 0, 0) and a shape at (10, 2, 0), the local position is (0, 2, 0).
        Quaternion inv = Quaternion::Inverse(bt->Rotation());
        c->localPosition_ = inv * (p - bt->Position());
        c->localRotation_ = (inv * q).Normalized();
    }
    // Solids stay sorted by instance ID, so the child order in the compound does not depend on the
    // order of registration. No Bullet object is made here; the collider takes effect when
    // RebuildBody runs for the dirty body.
    if (b && !c->isTrigger_) {
        auto it = std::lower_bound(b->solids_.begin(), b->solids_.end(), c,
                                   [](Collider* x, Collider* y) { return x->GetInstanceID() < y->GetInstanceID(); });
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
        // Posed from Bullet's body rather than its Transform, which is why Sync teleports moved
        // bodies before it places colliders.
        o->setWorldTransform(b->body_->getWorldTransform() * ToBt(c->localPosition_, c->localRotation_));
        b->triggers_.push_back(c);
    } else {
        o->setUserIndex(c->isTrigger_ ? KIND_STATIC_TRIGGER : KIND_STATIC);
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        if (c->isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        o->setWorldTransform(ToBt(p, q));
    }
    // Replaces the whole flag set: a new btCollisionObject starts out static, which a body's
    // trigger must not stay.
    o->setCollisionFlags(flags);
    // Group 1 and mask -1 are the same for all objects here, so they separate nothing; layers are
    // decided by the pair cache's filter callback.
    bt_->world.addCollisionObject(o, 1, -1);
    NoteBox(o);
    // Bullet skips a pair when both sides are inactive. A body's trigger therefore stays active to
    // keep noticing sleeping bodies, while a static object sleeps so that a body resting on it can
    // be skipped.
    o->forceActivationState(b ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    c->placed_ = true;
}

void PhysicsWorld::Unplace(Collider* c) {
    Rigidbody* b = c->attached_.Get();
    if (c->placed_) {
        if (c->object_) {
            // Must come before the removal, which drops the manifolds WakeTouching searches.
            // Without it, a sleeping body would keep hanging where its support was.
            WakeTouching(c->object_.get());
            NoteBox(c->object_.get());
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
    // Freed last, once neither the collider's own object nor the body's shape points at it.
    c->shape_.reset();
    c->placed_ = false;
    c->childIndex_ = -1;
}

// Does nothing for a body that is not in the world, so RebuildBody and RemoveBody can both call it
// without checking first. Neighbours are woken while the contacts still exist.
void PhysicsWorld::RemoveBodyFromBullet(Rigidbody* b) {
    if (b->body_ && b->body_->isInWorld()) {
        WakeTouching(b->body_.get());
        NoteBox(b->body_.get());
        bt_->world.removeRigidBody(b->body_.get());
    }
}

// Takes the body out of Bullet, chooses its shape, derives mass and flags, and adds it again.
// Callers must have solids_ up to date, with a live shape in each entry.
void PhysicsWorld::RebuildBody(Rigidbody* b) {
    b->shapeDirty_ = false;
    btRigidBody* body = b->body_.get();
    if (!body) return;
    RemoveBodyFromBullet(b);
    uint32_t layers = 0;
    // One bit per layer in use: solids on layers 0 and 3 give 1 | 8 = 9. Without solids the mask
    // is 0, for which LayersCollide returns false.
    for (Collider* c : b->solids_) layers |= 1u << c->layer_;
    b->layers_ = layers;

    std::unique_ptr<btCollisionShape> compound;
    btCollisionShape* shape = b->emptyShape_.get();
    // A single shape at the body's origin needs no compound around it. If it later moves off the
    // origin, Sync finds no compound to update and asks for a rebuild.
    if (b->solids_.size() == 1 && NearlyIdentity(b->solids_[0]->localPosition_, b->solids_[0]->localRotation_)) {
        shape = b->solids_[0]->shape_.get();
        b->solids_[0]->childIndex_ = 0;
    } else if (!b->solids_.empty()) {
        auto comp = std::make_unique<btCompoundShape>(true, static_cast<int>(b->solids_.size()));
        for (size_t i = 0; i < b->solids_.size(); ++i) {
            Collider* c = b->solids_[i];
            comp->addChildShape(ToBt(c->localPosition_, c->localRotation_), c->shape_.get());
            // The index must match the order of addChildShape, since Sync passes it to
            // updateChildTransform.
            c->childIndex_ = static_cast<int>(i);
        }
        shape = comp.get();
        compound = std::move(comp);
    }
    // The new shape is set before compound_ is replaced, because that assignment frees the old
    // compound the body was using.
    body->setCollisionShape(shape);
    b->compound_ = std::move(compound);

    bool dynamic = !b->isKinematic_;
    btVector3 inertia(0, 0, 0);
    if (dynamic) {
        // btEmptyShape cannot compute an inertia, so a body without solids gets its mass on each
        // axis: mass 2 gives (2, 2, 2). It can then still be turned.
        if (b->solids_.empty()) inertia = btVector3(1, 1, 1) * b->mass_;
        else shape->calculateLocalInertia(b->mass_, inertia);
    }
    int flags = body->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (dynamic) flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
    else flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body->setCollisionFlags(flags);
    body->setMassProps(dynamic ? b->mass_ : 0.0f, inertia);
    body->updateInertiaTensor();
    // A kinematic body gets mass 0, no leftover velocity and no sleep. On the way back to dynamic
    // the state must be forced, since Bullet's plain setter refuses to leave DISABLE_DEACTIVATION
    // and the body could not fall asleep.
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
    NoteBox(body);
    // Comes after addRigidBody, which gives a dynamic body the world's gravity and would overwrite
    // the body's own setting.
    b->ApplyGravityFlag();
    if (dynamic) body->activate(true);
    for (Collider* c : b->triggers_) {
        NoteBox(c->object_.get());
        c->object_->setWorldTransform(body->getWorldTransform() * ToBt(c->localPosition_, c->localRotation_));
        NoteBox(c->object_.get());
    }
}

// Puts a body at a pose as a jump, not as motion. Sync uses it for Transforms changed by the
// scene.
void PhysicsWorld::TeleportBody(Rigidbody* b, const Vector3& position, const Quaternion& rotation) {
    btRigidBody* body = b->body_.get();
    if (!body) return;
    btTransform t = ToBt(position, rotation.Normalized());
    NoteBox(body);
    // Both poses are set, so Bullet sees no distance between them and derives no push velocity.
    // FixedStep leaves the second one alone for the opposite effect.
    if (b->isKinematic_) {
        body->setWorldTransform(t);
        body->setInterpolationWorldTransform(t);
    } else {
        body->setCenterOfMassTransform(t);
        body->activate(true);
    }
    // The world does not refresh every box by itself, so a moved object needs this for the
    // broadphase to find it at its new place.
    if (body->isInWorld()) bt_->world.updateSingleAabb(body);
    NoteBox(body);
    UpdateBodyTriggers(b);
}

// Makes triggers follow their body, as Bullet knows nothing of the link between the two objects.
// Call it after any change to the body's pose.
void PhysicsWorld::UpdateBodyTriggers(Rigidbody* b) {
    if (b->triggers_.empty()) return;
    const btTransform& bt = b->body_->getWorldTransform();
    for (Collider* c : b->triggers_) {
        btCollisionObject* o = c->object_.get();
        const btTransform pose = bt * ToBt(c->localPosition_, c->localRotation_);
        // The comparison serves the kept rays alone. With none kept it is skipped, and pose and
        // box are written either way.
        const bool moved = !keptRays_.empty() && !(pose == o->getWorldTransform());
        if (moved) NoteBox(o);
        o->setWorldTransform(pose);
        bt_->world.updateSingleAabb(o);
        if (moved) NoteBox(o);
    }
}

// For a placed collider that owns its object and has no body. Bodies resting on it are woken,
// because a sleeping one would not notice that its floor has moved away.
void PhysicsWorld::UpdateOwnObjectPose(Collider* c) {
    Vector3 p;
    Quaternion q;
    c->ShapePose(p, q);
    btCollisionObject* o = c->object_.get();
    NoteBox(o);
    o->setWorldTransform(ToBt(p, q));
    NoteBox(o);
    WakeTouching(o);
    bt_->world.updateSingleAabb(o);
}

// Finds neighbours through the manifolds Bullet currently holds, so the cost grows with all of
// them, not just this object's. The unforced activate() has no effect on static or kinematic
// objects.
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

bool PhysicsWorld::UnchangedSinceSync() const {
    // The counters are compared with the values stored at the end of the last walk, so a single
    // counted write ends the shortcut, whichever object it came from.
    return synced_ && !attachmentsDirty_ && !filterDirty_ && Transform::PhysicsWrites() == syncedPhysicsWrites_ &&
           GameObject::LayerChanges() == syncedLayerChanges_;
}

// Starts at the parent, so a body does not count as its own outer body. FixedStep needs the answer
// because writing an outer body's Transform also moves the bodies below it.
bool PhysicsWorld::AnyBodyNested() const {
    for (Rigidbody* b : bodies_)
        for (Transform* t = b->GetTransform()->Parent(); t; t = t->Parent())
            for (auto& comp : t->GetGameObject()->Components())
                if (auto* outer = ComponentCast<Rigidbody>(comp.get()); outer && outer->world_ == this) return true;
    return false;
}

void PhysicsWorld::Sync() {
    if (UnchangedSinceSync()) {
        // Nothing the walk below reads has changed since it last ran; the triggers are posed as it poses them.
        if (triggersPosedAtStep_ != steps_) {
            // Needed once after each step, since the step may have moved the bodies; the stored
            // step number stops further calls from repeating it.
            for (Rigidbody* b : bodies_) UpdateBodyTriggers(b);
            triggersPosedAtStep_ = steps_;
        }
        return;
    }
    if (attachmentsDirty_) {
        // A body was added or removed, so each collider's nearest body is looked up again.
        // Unplaced colliders get another try as well.
        attachmentsDirty_ = false;
        for (Collider* c : colliders_)
            if (!c->placed_ || FindBody(c) != c->attached_.Get()) c->needsPlace_ = true;
    }
    // The dirty flags stay set here, because a collider on the same object still has to see them
    // in the next loop.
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
            // A solid that joined a body can change the body's layer mask, so existing pairs must
            // be checked again. A collider with its own object gets its pairs when it is added.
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
            // What a ray may hit changed: the collider's own object, or its body's shape.
            NoteBox(c->object_ ? c->object_.get() : b ? b->body_.get() : nullptr);
            // The mask is built anew from all solids, since another one may still need the old
            // bit. With two solids on layer 2, moving one to layer 5 gives 4 | 32 = 36.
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
            // A collider on a child object can move relative to its body, so its local pose is
            // worked out again. One on the body's own object shares its Transform and keeps its
            // local pose.
            Vector3 p;
            Quaternion q;
            c->ShapePose(p, q);
            Transform* bt = b->GetTransform();
            Quaternion inv = Quaternion::Inverse(bt->Rotation());
            Vector3 lp = inv * (p - bt->Position());
            Quaternion lq = (inv * q).Normalized();
            // A child merely carried along by its body comes out with the same local pose apart
            // from rounding, and the compound is left alone.
            if (!SamePose(lp, lq, c->localPosition_, c->localRotation_)) {
                c->localPosition_ = lp;
                c->localRotation_ = lq;
                if (c->object_) {
                    // a trigger: posed with its body below
                } else if (b->compound_ && c->childIndex_ >= 0) {
                    NoteBox(b->body_.get());
                    static_cast<btCompoundShape*>(b->compound_.get())
                        ->updateChildTransform(c->childIndex_, ToBt(lp, lq));
                    if (b->body_->isInWorld()) bt_->world.updateSingleAabb(b->body_.get());
                    NoteBox(b->body_.get());
                } else {
                    // The body uses the shape directly, which has no child transform to update;
                    // the rebuild wraps it in a compound.
                    b->shapeDirty_ = true;
                }
            }
        }
    }
    // Waits until all colliders are handled, so three colliders joining a body share one rebuild
    // here. Triggers are posed after it, from the body's final pose.
    for (Rigidbody* b : bodies_) {
        if (b->shapeDirty_) {
            RebuildBody(b);
            filterDirty_ = true;
        }
        UpdateBodyTriggers(b);
        b->GetTransform()->ClearPhysicsDirty();
    }
    for (Collider* c : colliders_) c->GetTransform()->ClearPhysicsDirty();
    // After the rebuilds, which can set the flag themselves. RefilterPairs clears it, as it must
    // be down for the next Sync to take the short way.
    if (filterDirty_) RefilterPairs();
    nestedBodies_ = AnyBodyNested();
    synced_ = true;
    triggersPosedAtStep_ = steps_;
    // Stored last, so that the work done above does not count as a new change.
    syncedPhysicsWrites_ = Transform::PhysicsWrites();
    syncedLayerChanges_ = GameObject::LayerChanges();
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
            // Returning true tells the cache to remove the pair. False keeps it, and a cleaned
            // pair gets a fresh algorithm the next time it is processed.
            if (!PairAllowed(a, b)) return true;
            if (a->getUserIndex() == KIND_BODY || b->getUserIndex() == KIND_BODY)
                cache->cleanOverlappingPair(pair, dispatcher);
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
            // The cache applies the filter itself and returns the existing entry for a known pair,
            // so neither disallowed nor duplicate pairs come from this.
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
    ForgetUnusedRays();
    // Brings in scene changes first, so a requested move starts from the current pose.
    Sync();
    for (Rigidbody* b : bodies_) {
        if (!b->hasMovePosition_ && !b->hasMoveRotation_) continue;
        btRigidBody* body = b->body_.get();
        NoteBox(body);
        // Starting from the current pose lets a request for position alone keep the rotation, and
        // the reverse.
        btTransform t = body->getWorldTransform();
        if (b->hasMovePosition_) t.setOrigin(ToBt(b->movePosition_));
        if (b->hasMoveRotation_) t.setRotation(ToBt(b->moveRotation_.Normalized()));
        // Each request is used up by one step.
        b->hasMovePosition_ = b->hasMoveRotation_ = false;
        if (b->isKinematic_) {
            // Keep the previous pose as the interpolation pose: Bullet derives the push velocity from the two.
            body->setWorldTransform(t);
        } else {
            body->setCenterOfMassTransform(t);
            body->activate(true);
        }
        bt_->world.updateSingleAabb(body);
        NoteBox(body);
        UpdateBodyTriggers(b);
        // Tells the write-back that this body has a new pose; for a kinematic body it is the sole
        // reason to write.
        b->moved_ = true;
    }

    // Kept ray answers learn of every body the step moved (its box where it was and where it is).
    const bool noteMoves = !keptRays_.empty();
    if (noteMoves) {
        bt_->posesBeforeStep.resize(static_cast<int>(bodies_.size()), btTransform::getIdentity());
        for (size_t i = 0; i < bodies_.size(); ++i)
            bt_->posesBeforeStep[static_cast<int>(i)] = bodies_[i]->body_->getWorldTransform();
    }
    // With 0 substeps Bullet advances by exactly this step once, without collecting leftover time
    // or interpolating poses.
    bt_->world.stepSimulation(step, 0, step);
    ++steps_;
    if (noteMoves) {
        for (size_t i = 0; i < bodies_.size(); ++i) {
            btRigidBody* body = bodies_[i]->body_.get();
            const btTransform& before = bt_->posesBeforeStep[static_cast<int>(i)];
            if (before == body->getWorldTransform() || !body->getCollisionShape()) continue;
            btVector3 lo, hi;
            // The old box is computed from the saved pose, since the body has already moved on.
            // NoteBox then covers the new place.
            body->getCollisionShape()->getAabb(before, lo, hi);
            changes_.push_back({FromBt(lo), FromBt(hi)});
            NoteBox(body);
        }
    }

    // The write-back below moves the bodies' objects and clears their colliders' flags: when nothing else changed
    // since the sync and no body hangs below another, it leaves nothing for the next sync to do.
    const bool syncedBeforeWriteBack = UnchangedSinceSync() && !nestedBodies_;
    for (Rigidbody* b : bodies_) {
        btRigidBody* body = b->body_.get();
        // A sleeping body is not written, so its Transform raises no write count and the next Sync
        // can stay short.
        bool write = b->isKinematic_ ? b->moved_ : body->isActive();
        b->moved_ = false;
        if (!write) continue;
        const btTransform& t = body->getWorldTransform();
        Transform* tr = b->GetTransform();
        tr->SetPositionAndRotation(FromBt(t.getOrigin()), FromBt(t.getRotation()));
        // The pose came from Bullet. Left dirty, it would make the next Sync teleport the body to
        // where it already is and wake it each time, so it could never sleep.
        tr->ClearPhysicsDirty();
        for (Collider* c : b->solids_) c->GetTransform()->ClearPhysicsDirty();
        for (Collider* c : b->triggers_) c->GetTransform()->ClearPhysicsDirty();
        UpdateBodyTriggers(b);
    }
    // Takes the write-back's own writes as already synced. The test had to run before them, while
    // the counter could still reveal writes from elsewhere.
    if (syncedBeforeWriteBack) syncedPhysicsWrites_ = Transform::PhysicsWrites();

    // After the write-back, so that code called from here finds the Transforms at this step's
    // poses.
    CollectPairs();
    DiffAndDeliver();
}

}  // namespace engine
