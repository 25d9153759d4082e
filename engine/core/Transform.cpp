/*
 * Stores each pose relative to its parent and works out world values by following parent links
 * upwards. Pose writes end in MarkChanged, which stamps the whole subtree with fresh versions from
 * one shared counter; the cached world matrix is rebuilt when its version no longer matches.
 * SetParent keeps the child lists, the scene roots and the scene of each object in step, then
 * sends activation and hierarchy notices last, when the tree is consistent again.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/HandlerDispatch.h"
#include "engine/core/HierarchyChanges.h"
#include "engine/core/ITransformHierarchyHandler.h"
#include "engine/core/Logger.h"
#include "engine/core/RuntimeAccess.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {
// Main thread only, like every scene object.
uint64_t g_lastVersion = 0;
uint64_t g_physicsWrites = 0;
}  // namespace

// The counter is raised before use, so a version is at least 1 and never equals the initial
// worldVersion_ of 0: the first matrix read has to build the matrix.
Transform::Transform() : version_(++g_lastVersion) {}

uint64_t Transform::LatestVersion() { return g_lastVersion; }

uint64_t Transform::PhysicsWrites() { return g_physicsWrites; }

// Stamps this transform first and then its descendants, each with its own number: with the counter
// at 10, a parent with two leaf children gets 11 and they get 12 and 13. The cost grows with the
// size of the subtree.
void Transform::MarkChanged() {
    hasChanged = true;
    // Counts only the change from clear to dirty: three writes before physics clears the flag add
    // 1, not 3.
    if (!physicsDirty_) {
        physicsDirty_ = true;
        ++g_physicsWrites;
    }
    version_ = ++g_lastVersion;
    // Goes down even when the flags are already set, since the children's cached matrices depend
    // on this pose and need new versions on each write.
    for (Transform* child : children_) child->MarkChanged();
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    MarkChanged();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    localRotation_ = q.Normalized();
    MarkChanged();
}

void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    MarkChanged();
}

// A transform's own rotation and scale don't move its origin, so only the parent's chain is
// applied to the local position.
Vector3 Transform::Position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(const Vector3& p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    MarkChanged();
}

Quaternion Transform::Rotation() const { return parent_ ? parent_->Rotation() * localRotation_ : localRotation_; }

void Transform::SetRotation(const Quaternion& q) {
    // World rotation is parent * local, so the local part is inverse(parent) * world. Normalizing
    // stops rounding errors from building up over repeated turns.
    localRotation_ = (parent_ ? Quaternion::Inverse(parent_->Rotation()) * q : q).Normalized();
    MarkChanged();
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

// Multiplies scales axis by axis and ignores rotations: (2,1,1) under (3,1,1) gives (6,1,1). With
// a rotated child under an unevenly scaled parent this is only an approximation.
Vector3 Transform::LossyScale() const {
    Vector3 s = localScale_;
    for (Transform* t = parent_; t; t = t->parent_) s = Vector3::Scale(s, t->localScale_);
    return s;
}

Vector3 Transform::Forward() const { return Rotation() * Vector3::Forward(); }
Vector3 Transform::Right() const { return Rotation() * Vector3::Right(); }
Vector3 Transform::Up() const { return Rotation() * Vector3::Up(); }
void Transform::SetForward(const Vector3& forward) { SetRotation(Quaternion::LookRotation(forward)); }
void Transform::SetUp(const Vector3& up) { SetRotation(Quaternion::FromToRotation(Vector3::Up(), up)); }
void Transform::SetRight(const Vector3& right) { SetRotation(Quaternion::FromToRotation(Vector3::Right(), right)); }

// Returns a reference to the cache, so a later call after a write changes the matrix the caller
// still refers to; copy it to keep an old one.
const Matrix4x4& Transform::LocalToWorldMatrix() const {
    if (worldVersion_ != version_) {
        // A parent's change gave this transform a new version too, so the parent's cache is fresh or renewed here.
        Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        world_ = parent_ ? parent_->LocalToWorldMatrix() * local : local;
        worldVersion_ = version_;
    }
    return world_;
}

Matrix4x4 Transform::WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }

// Scales, rotates, then moves, and hands the result to the parent. With scale 2, no rotation,
// position (5,0,0) and no parent, (1,0,0) becomes (7,0,0).
Vector3 Transform::TransformPoint(const Vector3& p) const {
    Vector3 local = localRotation_ * Vector3::Scale(p, localScale_) + localPosition_;
    return parent_ ? parent_->TransformPoint(local) : local;
}

// Undoes TransformPoint in reverse order: the outermost parent first, then this position, rotation
// and scale.
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    Vector3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
    Vector3 v = Quaternion::Inverse(localRotation_) * (inParent - localPosition_);
    // An axis scaled to 0 has no inverse; it yields 0 instead of an infinity or NaN that would
    // spread into stored positions through SetPosition.
    auto safe = [](float value, float scale) { return scale != 0.0f ? value / scale : 0.0f; };
    return Vector3(safe(v.x, localScale_.x), safe(v.y, localScale_.y), safe(v.z, localScale_.z));
}

Vector3 Transform::TransformDirection(const Vector3& d) const { return Rotation() * d; }
Vector3 Transform::InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(Rotation()) * d; }
Vector3 Transform::TransformVector(const Vector3& v) const {
    // The difference of two transformed points cancels the translation and leaves rotation and
    // scale.
    return TransformPoint(v) - TransformPoint(Vector3::Zero());
}
Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    return InverseTransformPoint(v + Position()) - InverseTransformPoint(Position());
}

void Transform::Translate(const Vector3& delta, Space relativeTo) {
    // For Self the delta is turned but not scaled, so the distance moved is in world units even
    // under a scaled parent.
    SetPosition(Position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulerAngles, Space relativeTo) {
    Quaternion q = Quaternion::Euler(eulerAngles);
    // Multiplying on the right turns about the object's own axes, on the left about the world's;
    // swapping the order would swap the two meanings.
    if (relativeTo == Space::Self) SetLocalRotation(localRotation_ * q);
    else SetRotation(q * Rotation());
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
    Vector3 worldAxis = relativeTo == Space::Self ? TransformDirection(axis) : axis;
    SetRotation(Quaternion::AngleAxis(angle, worldAxis) * Rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    // Turns the offset from the pivot, then the object by the same rotation, so it keeps the same
    // side towards the pivot. Half a turn about the y axis through the origin takes (1,0,0) to
    // (-1,0,0).
    SetPosition(point + q * (Position() - point));
    SetRotation(q * Rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    Vector3 forward = worldPosition - Position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it is.
    if (forward.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(forward, worldUp));
}

void Transform::LookAt(const Transform* target, const Vector3& worldUp) {
    if (target) LookAt(target->Position(), worldUp);
}

Transform* Transform::Root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
    return children_[index];
}

// Takes the first child matching each part and never goes back: if two children are named "A" and
// only the second has a "B", "A/B" finds nothing.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "A//B" and "A/B/" both mean "A/B".
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* child : current->children_)
            if (child->GetGameObject()->name == part) {
                next = child;
                break;
            }
        current = next;
    }
    // Still being at the start means the path held no names; that counts as not found.
    return const_cast<Transform*>(current == this ? nullptr : current);
}

// A transform counts as a child of itself. SetParent relies on this to refuse an object as its own
// parent as well as one of its descendants.
bool Transform::IsChildOf(const Transform* parent) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == parent) return true;
    return false;
}

// Searches the parent's list, or the scene's roots for an object without a parent, so the cost
// grows with the number of siblings.
int Transform::GetSiblingIndex() const {
    if (parent_) {
        auto& list = parent_->children_;
        return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
    }
    if (Scene* scene = GetGameObject()->GetScene()) {
        auto& roots = scene->RootObjects();
        return static_cast<int>(std::find(roots.begin(), roots.end(), GetGameObject()) - roots.begin());
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    if (parent_) {
        Transform* p = parent_;
        // The index applies to the list without this child: moving A to 1 in A, B, C first leaves
        // B, C and then gives B, A, C.
        p->RemoveChild(this);
        p->AddChild(this, index);
    } else if (Scene* scene = GetGameObject()->GetScene()) {
        RuntimeAccess::RemoveRoot(*scene, GetGameObject());
        RuntimeAccess::AddRoot(*scene, GetGameObject(), index);
    }
}

// Larger than any real child count, so AddChild appends.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

void Transform::DetachChildren() {
    if (!children_.empty() && GetGameObject()->IsTearingDown()) {
        Logger::Error("Cannot detach the children of '" + GetGameObject()->name + "': it is being destroyed.");
        return;
    }
    // One walk for all: a child a notice destroys at once stays in memory until the loop is done, and is skipped.
    EngineWalk walk;
    // SetParent removes each child from children_, which would break a loop over the list itself.
    auto copy = children_;
    for (Transform* child : copy)
        if (!child->GetGameObject()->IsTearingDown()) child->SetParent(nullptr, true);
}

// Puts this transform in the place of old, with its pose, parent and children. Scene roots are
// listed by game object, so they need no change here.
void Transform::TakeOver(Transform& old) {
    localPosition_ = old.localPosition_;
    localRotation_ = old.localRotation_;
    localScale_ = old.localScale_;
    parent_ = old.parent_;
    // Replaces the entry in place to keep the sibling order.
    if (parent_) std::replace(parent_->children_.begin(), parent_->children_.end(), &old, this);
    children_ = std::move(old.children_);
    for (Transform* child : children_) child->parent_ = this;
    // Cuts the old transform's links so it no longer points into the tree it left.
    old.parent_ = nullptr;
    old.children_.clear();
    CountHierarchyChange();
    MarkChanged();
}

// Changes only the list; the caller has to keep the child's parent_ in step with it.
void Transform::RemoveChild(Transform* child) {
    std::erase(children_, child);
    CountHierarchyChange();
}

void Transform::AddChild(Transform* child, int index) {
    if (index < 0 || index >= static_cast<int>(children_.size())) children_.push_back(child);
    else children_.insert(children_.begin() + index, child);
    CountHierarchyChange();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(this)) return;  // would make a cycle
    GameObject* self = GetGameObject();
    // A tree being destroyed is freed as it was when its destroy calls began: a child taken out would be freed
    // while still a scene root, an object put in would be freed without any calls.
    GameObject* dying = self->IsTearingDown()                                ? self
                        : parent && parent->GetGameObject()->IsTearingDown() ? parent->GetGameObject()
                                                                             : nullptr;
    if (dying) {
        Logger::Error("Cannot change the parent of '" + self->name + "': '" + dying->name + "' is being destroyed.");
        return;
    }
    // One walk for the activation calls and the hierarchy notices that follow: what they destroy at once (this
    // object included) goes only after both.
    EngineWalk walk;
    // Active state and world pose depend on the old parent, so they are read before any link
    // changes.
    bool wasActive = self->ActiveInHierarchy();
    Transform* oldParent = parent_;
    Vector3 worldPos = Position();
    Quaternion worldRot = Rotation();
    Vector3 worldScale = LossyScale();

    if (parent_) {
        parent_->RemoveChild(this);
    } else if (Scene* scene = self->GetScene()) {
        RuntimeAccess::RemoveRoot(*scene, self);
    }
    parent_ = parent;
    // An object losing its parent stays in its current scene and becomes a root there.
    Scene* newScene = parent ? parent->GetGameObject()->GetScene() : self->GetScene();
    if (parent) {
        parent->AddChild(this);
    } else if (newScene) {
        RuntimeAccess::AddRoot(*newScene, self);
    }
    // The whole subtree now belongs to the parent's scene.
    std::vector<Transform*> stack{this};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        RuntimeAccess::SetScene(*t->GetGameObject(), newScene);
        for (Transform* c : t->children_) stack.push_back(c);
    }
    // Must follow the new parent_ link, because SetPosition and SetRotation convert world values
    // through it.
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 parentScale = parent ? parent->LossyScale() : Vector3::One();
        // Dividing by the new parent's scale restores the world scale: 6 under a parent of 3 gives
        // a local 2. Where the parent's scale is 0, the world value is stored unchanged.
        auto safe = [](float a, float b) { return b != 0.0f ? a / b : a; };
        localScale_ = Vector3(safe(worldScale.x, parentScale.x), safe(worldScale.y, parentScale.y),
                              safe(worldScale.z, parentScale.z));
    }
    // Needed even when the local pose is kept, as a new parent changes the world pose, and because
    // localScale_ was written directly above.
    MarkChanged();
    bool nowActive = self->ActiveInHierarchy();
    // Calls go out only when the new parent changes the effective active state, and before the
    // hierarchy notices.
    if (wasActive != nowActive) self->PropagateActive(nowActive);
    NotifyHierarchyChanged(oldParent, parent);
}

void Transform::NotifyHierarchyChanged(Transform* oldParent, Transform* newParent) {
    // Everything is found first: handlers may move or destroy any of it.
    std::vector<Ref<GameObject>> moved;
    std::vector<Transform*> stack{this};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        moved.emplace_back(t->GetGameObject());
        // Pushing children in reverse makes the first one come off the stack first, so parents
        // precede children in sibling order: A with children B and C, and D under B, gives A, B,
        // D, C.
        for (auto it = t->children_.rbegin(); it != t->children_.rend(); ++it) stack.push_back(*it);
    }
    Ref<GameObject> before(oldParent ? oldParent->GetGameObject() : nullptr);
    Ref<GameObject> after(newParent ? newParent->GetGameObject() : nullptr);
    auto childrenChanged = [](ITransformHierarchyHandler& h) { h.OnTransformChildrenChanged(); };
    // The old parent hears first, then the new one, then the moved objects from the top down.
    SendToHandlers<ITransformHierarchyHandler>(before.Get(), childrenChanged);
    SendToHandlers<ITransformHierarchyHandler>(after.Get(), childrenChanged);
    for (const Ref<GameObject>& o : moved)
        SendToHandlers<ITransformHierarchyHandler>(o.Get(),
                                                   [](ITransformHierarchyHandler& h) { h.OnTransformParentChanged(); });
}

}  // namespace engine
