#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// A contact between two solid colliders, as seen by one side: every field describes the OTHER side.
// `gameObject` and `transform` are the other body's object when it has a body, else the other collider's.
// The record passed to a callback is reused by the engine; copy it to keep it.
class Collision {
public:
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    // The other body's velocity minus the receiver's (zero for a side without a body).
    Vector3 relativeVelocity;
    // Contacts this step, first contact at index 0; empty on exit.
    std::vector<ContactPoint> contacts;

    int ContactCount() const { return static_cast<int>(contacts.size()); }
    // A default contact when the index is out of range.
    ContactPoint GetContact(int index) const {
        if (index < 0 || index >= ContactCount()) return {};
        return contacts[static_cast<size_t>(index)];
    }
};

}  // namespace engine
