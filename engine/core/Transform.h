#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class Space { World = 0, Self = 1 };

// Position, rotation and scale of a scene object, with its parent and ordered children. Always its object's first
// component; a derived transform (a rect transform for layout) may take its place (GameObject::ReplaceTransform).
class Transform : public Component {
public:
    Transform();
    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p);
    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q);
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s);
    Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 Position() const;
    void SetPosition(const Vector3& p);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& q);
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 LossyScale() const;

    Vector3 Forward() const;
    Vector3 Right() const;
    Vector3 Up() const;
    void SetForward(const Vector3& forward);
    void SetUp(const Vector3& up);
    void SetRight(const Vector3& right);

    // Cached until this transform or one above it changes.
    const Matrix4x4& LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const;
    Vector3 InverseTransformDirection(const Vector3& d) const;
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformVector(const Vector3& v) const;

    void Translate(const Vector3& delta, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulerAngles, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float angle);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::Up());
    void LookAt(const Transform* target, const Vector3& worldUp = Vector3::Up());

    Transform* Parent() const { return parent_; }
    // Keeps the world pose when worldPositionStays is true. A null parent moves the object to a scene root.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* Root() const;
    int ChildCount() const { return static_cast<int>(children_.size()); }
    // Null when the index is out of range.
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return children_; }
    // A direct child by name, or a relative path "Child/Grandchild".
    Transform* Find(std::string_view nameOrPath) const;
    bool IsChildOf(const Transform* parent) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void DetachChildren();

    // Changes on every write to this transform or to any transform above it, and on a new parent: a reader (physics,
    // drawing, layout, audio) keeps the version it last saw and has nothing to do while it is the same. Versions are
    // unique across all transforms, so a version seen on one transform never matches another's.
    uint64_t Version() const { return version_; }
    // The newest version of any transform: the same while no transform anywhere was made or written.
    static uint64_t LatestVersion();

    // How many times a transform whose physics flag was clear was written (or an ancestor was): the same while
    // nothing the physics placed has moved since it last looked, however many other transforms were written.
    static uint64_t PhysicsWrites();

    // Set on every write to this transform or an ancestor; physics clears its own flag after syncing.
    bool hasChanged = false;
    bool PhysicsDirty() const { return physicsDirty_; }
    void ClearPhysicsDirty() { physicsDirty_ = false; }

protected:
    // Every write to the pose calls this: new versions, the cached matrices and the change flags of the subtree.
    void MarkChanged();
    // After a new parent: the old and the new parent's children changed, and this subtree's parents did.
    void NotifyHierarchyChanged(Transform* oldParent, Transform* newParent);

private:
    friend class RuntimeAccess;
    void RemoveChild(Transform* child);
    void AddChild(Transform* child, int index = -1);
    void TakeOver(Transform& old);

    Vector3 localPosition_;
    Quaternion localRotation_ = Quaternion::Identity();
    Vector3 localScale_ = Vector3::One();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    bool physicsDirty_ = true;
    uint64_t version_;
    mutable uint64_t worldVersion_ = 0;  // the version the cached matrix was made at
    mutable Matrix4x4 world_;
};

}  // namespace engine
