#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/core/Logger.h"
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

RaycastHit MakeHit(const PhysicsWorld::RayHitRecord& h, const Vector3& origin, const Vector3& dir, float length) {
    RaycastHit hit;
    hit.distance = h.fraction * length;
    hit.point = origin + dir * hit.distance;
    hit.normal = h.normal.Normalized();
    hit.collider = h.collider;
    hit.rigidbody = h.collider->AttachedRigidbody();
    hit.transform = hit.rigidbody ? hit.rigidbody->GetTransform() : h.collider->GetTransform();
    return hit;
}

uint32_t RayBits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}
bool SameRayBits(const Vector3& a, const Vector3& b) {
    return RayBits(a.x) == RayBits(b.x) && RayBits(a.y) == RayBits(b.y) && RayBits(a.z) == RayBits(b.z);
}

// Whether the segment from a to b passes within a small margin of the box. Only a "no" is relied on, so the test
// leans to "yes": the margin covers the convex cast's tolerance and the rounding of the slab intervals.
bool SegmentNearBox(const Vector3& a, const Vector3& b, const Vector3& boxMin, const Vector3& boxMax) {
    constexpr float MARGIN = 0.05f;
    const float from[3] = {a.x, a.y, a.z};
    const float d[3] = {b.x - a.x, b.y - a.y, b.z - a.z};
    const float lo[3] = {boxMin.x - MARGIN, boxMin.y - MARGIN, boxMin.z - MARGIN};
    const float hi[3] = {boxMax.x + MARGIN, boxMax.y + MARGIN, boxMax.z + MARGIN};
    float t0 = -1e-4f, t1 = 1.0f + 1e-4f;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < 1e-9f) {
            if (from[i] < lo[i] || from[i] > hi[i]) return false;
            continue;
        }
        float ta = (lo[i] - from[i]) / d[i], tb = (hi[i] - from[i]) / d[i];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta - 1e-4f);
        t1 = std::min(t1, tb + 1e-4f);
        if (t0 > t1) return false;
    }
    return true;
}

// How long an answer is kept without being asked for (in steps and frame ends, about four frames), how many changes
// may wait to be checked and how many answers may be kept.
constexpr int KEPT_TICKS = 8;
constexpr size_t MAX_CHANGES = 4096;
constexpr size_t MAX_KEPT_RAYS = 1024;

// The checking run: every kept answer is cast again and compared.
bool keptRaysChecked = false;
int keptRayChecks = 0;
int keptRayMismatches = 0;

}  // namespace

bool PhysicsWorld::RayKey::operator==(const RayKey& o) const {
    return SameRayBits(origin, o.origin) && SameRayBits(direction, o.direction) &&
           RayBits(maxDistance) == RayBits(o.maxDistance) && layerMask == o.layerMask && hitTriggers == o.hitTriggers &&
           all == o.all;
}

size_t PhysicsWorld::RayKeyHash::operator()(const RayKey& k) const {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](uint32_t v) { h = (h ^ v) * 1099511628211ull; };
    mix(RayBits(k.origin.x));
    mix(RayBits(k.origin.y));
    mix(RayBits(k.origin.z));
    mix(RayBits(k.direction.x));
    mix(RayBits(k.direction.y));
    mix(RayBits(k.direction.z));
    mix(RayBits(k.maxDistance));
    mix(static_cast<uint32_t>(k.layerMask));
    mix((k.hitTriggers ? 1u : 0u) | (k.all ? 2u : 0u));
    return static_cast<size_t>(h);
}

void PhysicsWorld::SetKeptRaysChecked(bool checked) { keptRaysChecked = checked; }

int PhysicsWorld::KeptRayMismatches() { return keptRayMismatches; }

int PhysicsWorld::KeptRayChecks() { return keptRayChecks; }

void PhysicsWorld::NoteBox(const btCollisionObject* object) {
    if (keptRays_.empty() || !object || !object->getCollisionShape()) return;
    btVector3 lo, hi;
    object->getCollisionShape()->getAabb(object->getWorldTransform(), lo, hi);
    changes_.push_back({FromBt(lo), FromBt(hi)});
}

PhysicsWorld::KeptRay* PhysicsWorld::FindKeptRay(const RayKey& key, const Vector3& origin, const Vector3& end) {
    auto it = keptRays_.find(key);
    if (it == keptRays_.end()) return nullptr;
    KeptRay& kept = it->second;
    kept.usedAt = rayClock_;
    const uint64_t now = changesStart_ + changes_.size();
    for (uint64_t i = kept.checkedUpTo; i < now; ++i) {
        const ChangedBox& box = changes_[static_cast<size_t>(i - changesStart_)];
        if (SegmentNearBox(origin, end, box.min, box.max)) return nullptr;
    }
    kept.checkedUpTo = now;
    return &kept;
}

void PhysicsWorld::ForgetUnusedRays() {
    // An answer not asked for over the last few steps and frames goes (also while the game is paused and no step
    // runs), and with the oldest answers the changes they were checked against. A flood of changes (a scene built
    // while answers are kept) or of answers drops every answer instead.
    ++rayClock_;
    if (changes_.size() > MAX_CHANGES || keptRays_.size() > MAX_KEPT_RAYS) {
        keptRays_.clear();
    } else {
        std::erase_if(keptRays_, [this](const auto& entry) { return entry.second.usedAt + KEPT_TICKS < rayClock_; });
    }
    uint64_t oldest = changesStart_ + changes_.size();
    for (const auto& entry : keptRays_) oldest = std::min(oldest, entry.second.checkedUpTo);
    changes_.erase(changes_.begin(), changes_.begin() + static_cast<std::ptrdiff_t>(oldest - changesStart_));
    changesStart_ = oldest;
}

void PhysicsWorld::CastRay(const Vector3& origin, const Vector3& dir, float length, uint32_t mask, bool hitTriggers,
                           bool all, std::vector<RayHitRecord>& hits) {
    hits.clear();
    RayFilterCallback cb;
    cb.origin = origin;
    cb.from = ToBt(origin);
    cb.to = ToBt(origin + dir * length);
    cb.mask = mask;
    cb.hitTriggers = hitTriggers;
    // The GJK cast: the default subsimplex cast misses a convex shape whose face lies within about 0.02 of the
    // ray's origin (a block flush with the point a ray starts from).
    cb.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    std::vector<RayFilterCallback::Hit> found;
    if (all) {
        cb.collectAll = true;
        cb.hits = &found;
    }
    bt_->world.rayTest(cb.from, cb.to, cb);
    if (all) {
        std::sort(found.begin(), found.end(), [](const auto& x, const auto& y) {
            if (x.fraction != y.fraction) return x.fraction < y.fraction;
            return x.collider->GetInstanceID() < y.collider->GetInstanceID();
        });
        for (const auto& h : found) hits.push_back({h.fraction, h.collider, FromBt(h.normal)});
    } else if (cb.best.collider) {
        hits.push_back({cb.best.fraction, cb.best.collider, FromBt(cb.best.normal)});
    }
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers, RaycastHit* nearest, std::vector<RaycastHit>* all) {
    if (all) all->clear();
    float len = direction.Magnitude();
    if (!(len > 1e-12f) || !(maxDistance >= 0.0f) || !std::isfinite(len)) return false;
    Vector3 dir = direction / len;
    float length = std::min(maxDistance, Physics::MAX_RAY_DISTANCE);
    Sync();
    const bool hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                             (triggers == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers);
    const Vector3 end = origin + dir * length;
    const RayKey key{origin, direction, maxDistance, layerMask, hitTriggers, all != nullptr};
    // A ray asked again gets its last answer while nothing that changed since lies near it: whatever it could meet
    // (or stopped meeting) has a box it crosses.
    const bool keepable = std::isfinite(origin.x + origin.y + origin.z) && std::isfinite(end.x + end.y + end.z);
    KeptRay* kept = keepable ? FindKeptRay(key, origin, end) : nullptr;
    std::vector<RayHitRecord> cast;
    if (kept) {
        ++keptRayAnswers_;
        if (keptRaysChecked) {
            ++keptRayChecks;
            CastRay(origin, dir, length, static_cast<uint32_t>(layerMask), hitTriggers, all != nullptr, cast);
            if (cast != kept->hits) {
                ++keptRayMismatches;
                char text[160];
                std::snprintf(text, sizeof text,
                              "Physics: a kept ray answer differs from a new cast (from %g %g %g toward %g %g %g).",
                              origin.x, origin.y, origin.z, dir.x, dir.y, dir.z);
                Logger::Error(text);
                kept->hits = cast;
            }
        }
    } else {
        CastRay(origin, dir, length, static_cast<uint32_t>(layerMask), hitTriggers, all != nullptr, cast);
        if (keepable) {
            KeptRay& entry = keptRays_[key];
            entry.hits = std::move(cast);
            entry.checkedUpTo = changesStart_ + changes_.size();
            entry.usedAt = rayClock_;
            kept = &entry;
        }
    }
    const std::vector<RayHitRecord>& hits = kept ? kept->hits : cast;
    if (hits.empty()) return false;
    if (all) {
        all->reserve(hits.size());
        for (const RayHitRecord& h : hits) all->push_back(MakeHit(h, origin, dir, length));
    } else if (nearest) {
        *nearest = MakeHit(hits.front(), origin, dir, length);
    }
    return true;
}

}  // namespace engine
