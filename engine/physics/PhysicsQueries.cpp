#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorldBullet.h"
#include "engine/physics/Rigidbody.h"

// Ray queries against the world.
namespace engine {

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
        return (BulletAccess::LayerMaskOf(o) & mask) != 0;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const btCollisionObject* o = r.m_collisionObject;
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = o->getUserIndex() == KIND_BODY ? ColliderOf(o, child) : ColliderOf(o, -1);
        if (!c) return m_closestHitFraction;
        if (!(BulletAccess::LayerMaskOf(*c) & mask)) return m_closestHitFraction;
        if (c->IsTrigger() && !hitTriggers) return m_closestHitFraction;
        if (c->IsConvex() && c->ContainsPoint(origin)) return m_closestHitFraction;
        btVector3 normal =
            normalInWorldSpace ? r.m_hitNormalLocal : o->getWorldTransform().getBasis() * r.m_hitNormalLocal;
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
    // The GJK cast: the default subsimplex cast misses a convex shape whose face lies within about 0.02 of the
    // ray's origin (a block flush with the point a ray starts from).
    cb.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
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
