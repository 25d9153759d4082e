#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsTypes.h"

class btCollisionObject;

namespace engine {

class Collider;
class Component;
class GameObject;
class Rigidbody;

// The runtime's Bullet world: made on first use for the current runtime, gone with it. Each FixedStep syncs
// written transforms, runs one Bullet step of exactly `step` seconds, writes dynamic bodies back and raises the
// contact and trigger callbacks.
class PhysicsWorld : public EngineSystem {
public:
    // The current runtime's world, made (and added to the runtime) when absent.
    static PhysicsWorld& Get();
    // Null when the current runtime has no physics world yet.
    static PhysicsWorld* Find();

    PhysicsWorld();
    ~PhysicsWorld() override;

    void FixedStep(float step) override;
    void FrameEnd() override;
    void ComponentDestroyed(Component* component) override;

    // Brings Bullet up to date with written transforms, shape and layer changes (run before steps and queries).
    void Sync();
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                 QueryTriggerInteraction triggers, RaycastHit* nearest, std::vector<RaycastHit>* all);
    void SetGravity(const Vector3& gravity);
    // The layer matrix changed: pairs are filtered again at the next sync.
    void FilterChanged();

    // Counts for tests and the benchmark.
    int ColliderCount() const { return static_cast<int>(colliders_.size()); }
    int BodyCount() const { return static_cast<int>(bodies_.size()); }
    int OverlappingPairCount() const;
    int StepCount() const { return steps_; }
    // Casts answered from a kept answer since the world was made.
    int KeptRayAnswers() const { return keptRayAnswers_; }
    int KeptRayCount() const { return static_cast<int>(keptRays_.size()); }

    // The checking run: every kept ray answer is cast again and compared (a difference is logged and counted).
    static void SetKeptRaysChecked(bool checked);
    static int KeptRayMismatches();
    // Kept answers compared so far by the checking run.
    static int KeptRayChecks();

    // Engine internals, called by the components.
    void AddCollider(Collider* collider);
    void RemoveCollider(Collider* collider, bool deliverExits);
    void ColliderFreed(Collider* collider);
    void ColliderChanged(Collider* collider);
    void AddBody(Rigidbody* body);
    void RemoveBody(Rigidbody* body);
    void BodyTypeChanged(Rigidbody* body);

    struct Bullet;
    // One collider a ray met: where along the ray, and the face's normal in world space (not yet normalised).
    struct RayHitRecord {
        float fraction;
        Collider* collider;
        Vector3 normal;
        bool operator==(const RayHitRecord&) const = default;
    };

private:
    struct PairEntry {
        int idA = 0, idB = 0;
        Collider* a = nullptr;
        Collider* b = nullptr;
        // Each side's body object when it is not the collider's own object. Kept with the pair, so its exit still
        // reaches that object after the collider has left the body (switched off, deactivated, destroyed).
        Ref<GameObject> bodyObjectA, bodyObjectB;
        bool trigger = false;
        int contactBegin = 0, contactCount = 0;
    };
    struct RawContact {
        int idA, idB, order;
        Collider* a;
        Collider* b;
        bool trigger;
        ContactPoint contact;  // normal toward a
    };
    enum class EventKind { Enter = 0, Stay = 1, Exit = 2 };
    struct PendingEvent {
        EventKind kind;
        bool trigger;
        Ref<Collider> a, b;
        Ref<GameObject> bodyObjectA, bodyObjectB;
        int contactBegin, contactCount;
    };

    // A cast as asked: the same arguments give the same answer while nothing near the ray changed.
    struct RayKey {
        Vector3 origin, direction;
        float maxDistance;
        int layerMask;
        bool hitTriggers, all;
        bool operator==(const RayKey& o) const;
    };
    struct RayKeyHash {
        size_t operator()(const RayKey& k) const;
    };
    struct KeptRay {
        std::vector<RayHitRecord> hits;  // the nearest alone, or every hit in order
        uint64_t checkedUpTo = 0;        // the changes up to here were clear of the ray
        int usedAt = 0;                  // rayClock_ when last asked for
    };
    // The world box of something placed, moved, reshaped, re-layered or taken out of Bullet.
    struct ChangedBox {
        Vector3 min, max;
    };

    void CastRay(const Vector3& origin, const Vector3& dir, float length, uint32_t mask, bool hitTriggers, bool all,
                 std::vector<RayHitRecord>& hits);
    KeptRay* FindKeptRay(const RayKey& key, const Vector3& origin, const Vector3& end);
    void NoteBox(const btCollisionObject* object);
    void ForgetUnusedRays();

    void Place(Collider* c);
    void Unplace(Collider* c);
    void RebuildBody(Rigidbody* b);
    void AddBodyToBullet(Rigidbody* b);
    void RemoveBodyFromBullet(Rigidbody* b);
    void TeleportBody(Rigidbody* b, const Vector3& position, const Quaternion& rotation);
    void UpdateBodyTriggers(Rigidbody* b);
    void UpdateOwnObjectPose(Collider* c);
    void RefilterPairs();
    void WakeTouching(btCollisionObject* object);
    void CollectPairs();
    void DiffAndDeliver();
    void Deliver(const PendingEvent& e);
    static PendingEvent MakeEvent(EventKind kind, const PairEntry& pair);
    void DeliverSide(EventKind kind, bool trigger, Collider* self, Collider* other, GameObject* bodyObject,
                     int contactBegin, int contactCount, bool selfIsA);
    Rigidbody* FindBody(Collider* c) const;
    bool AnyBodyNested() const;
    bool UnchangedSinceSync() const;

    std::unique_ptr<Bullet> bt_;
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::vector<PairEntry> previous_, current_;
    std::vector<RawContact> raw_;
    std::vector<ContactPoint> contacts_;
    std::vector<PendingEvent> events_;
    Collision scratch_;
    bool attachmentsDirty_ = false;
    bool filterDirty_ = false;
    // What the last sync saw: while no transform the physics placed was written, no layer changed and no collider or
    // body was added, removed or changed since, a sync has nothing to do but pose the bodies' triggers, and those only
    // once after each step (bodies move in Bullet only in a step or by a teleport, which poses its own triggers).
    bool synced_ = false;
    int triggersPosedAtStep_ = -1;
    uint64_t syncedPhysicsWrites_ = 0;
    uint64_t syncedLayerChanges_ = 0;
    // A body below another body: its transform moves with the outer body's write-back and needs the next sync.
    bool nestedBodies_ = false;
    bool inFrame_ = false;
    bool delivering_ = false;
    int steps_ = 0;
    // Ray answers kept between casts, and the boxes of what changed in Bullet since the oldest of them was checked
    // (recorded only while answers are kept; change number changesStart_ + i is changes_[i]).
    std::unordered_map<RayKey, KeptRay, RayKeyHash> keptRays_;
    std::vector<ChangedBox> changes_;
    uint64_t changesStart_ = 0;
    int keptRayAnswers_ = 0;
    int rayClock_ = 0;  // counts steps and frame ends
    friend class Collider;
    friend class Rigidbody;
};

}  // namespace engine
