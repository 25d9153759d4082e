#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/PhysicsTypes.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class TypeRegistry;

class GameObject;
class PhysicsWorld;
class Rigidbody;
class Transform;

// A collision shape on a scene object. Solid colliders on an object and its children belong to the nearest body
// above them (a compound); without one they are static. Triggers report overlaps and never push.
class Collider : public Component {
public:
    // Its fields and methods, for scene files and calls by name.
    static void RegisterType(TypeRegistry& registry);

    Collider();
    ~Collider() override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    // Null means the default material (friction 0.6, no bounce, averaged).
    PhysicMaterial* SharedMaterial() const { return material_.Get(); }
    void SetSharedMaterial(PhysicMaterial* material) { material_ = material; }
    // The body this collider belongs to, or null for a static collider.
    Rigidbody* AttachedRigidbody() const;
    // World-space bounding box of the shape; empty (zero size at the object's position) while the collider is off.
    engine::Bounds Bounds() const;

    // Engine internals.
    // True while the collider is enabled on an active object and has had its creation call.
    bool IsLive() const;
    // World pose of the shape's frame: the object's pose moved by the centre.
    void ShapePose(Vector3& position, Quaternion& rotation) const;
    // True when the point lies strictly inside a convex shape (meshes never contain points).
    virtual bool ContainsPoint(const Vector3& /*worldPoint*/) const { return false; }
    // Makes the Bullet shape in the shape's frame for the given absolute scale; null when there is nothing to make.
    virtual std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const = 0;
    virtual bool IsConvex() const { return true; }

protected:
    void RunAwake() override;
    void RunActivate(bool active) override;
    // Local (unscaled) bounds of the shape in the shape's frame, before the object's scale.
    virtual engine::Bounds LocalBounds() const = 0;
    // The shape's size changed: rebuilt before the next step or query.
    void MarkShapeDirty();
    Vector3 center_;

private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    friend struct BulletAccess;

    Ref<PhysicMaterial> material_;
    bool enabled_ = true;
    bool isTrigger_ = false;
    bool awoken_ = false;

    // Kept by PhysicsWorld.
    PhysicsWorld* world_ = nullptr;
    int worldIndex_ = -1;             // slot in the world's collider list
    Ref<Rigidbody> attached_;         // last body it belonged to (kept while off, for exit callbacks)
    bool placed_ = false;             // in Bullet (own object, or a child of the body's shape)
    bool needsPlace_ = false;         // to be (re)placed at the next sync
    int layer_ = 0;                   // layer when placed
    Vector3 scale_ = Vector3::One();  // absolute scale the shape was built for
    int childIndex_ = -1;             // index in the body's compound, -1 otherwise
    Vector3 localPosition_;           // shape frame relative to the body (body colliders)
    Quaternion localRotation_ = Quaternion::Identity();
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;  // own object: static colliders and triggers
};

}  // namespace engine
