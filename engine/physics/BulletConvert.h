#pragma once
// Conversions between engine math and Bullet (single precision on both sides).

#include <btBulletDynamicsCommon.h>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

inline btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline btQuaternion ToBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline btTransform ToBt(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }
inline Vector3 FromBt(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.x(), q.y(), q.z(), q.w()); }

// Kinds stored in each Bullet object's user index; the user pointer is the Collider (or the Rigidbody for bodies).
enum PhysicsObjectKind : int {
    KIND_NONE = 0,
    KIND_STATIC = 1,
    KIND_STATIC_TRIGGER = 2,
    KIND_BODY = 3,
    KIND_BODY_TRIGGER = 4,
};

}  // namespace engine
