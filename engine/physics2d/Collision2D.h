#pragma once

#include <vector>

#include "engine/math/Vector2.h"

namespace engine {

class Collider2D;
class GameObject;
class Transform;

struct ContactPoint2D {
    Vector2 point;
    Vector2 normal;  // towards the receiver
    float separation = 0.0f;
    Collider2D* collider = nullptr;  // the receiver's
    Collider2D* otherCollider = nullptr;
};

// A 2D contact as one side sees it: `collider` and the object are the OTHER side's, `otherCollider` the
// receiver's own. The record handed to a callback lasts for the call; copy it to keep it.
struct Collision2D {
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    Vector2 relativeVelocity;
    std::vector<ContactPoint2D> contacts;

    int ContactCount() const { return static_cast<int>(contacts.size()); }
};

}  // namespace engine
