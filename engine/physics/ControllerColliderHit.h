#pragma once

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Component;
class GameObject;
class Transform;

// A character controller's move that ran into a collider: where and how, as the controller's object hears it.
// The engine has no character controller of its own; whatever moves one raises its hits with Send.
struct ControllerColliderHit {
    Component* controller = nullptr;   // the moving controller, on the object that hears the hit
    Collider* collider = nullptr;      // what it hit
    GameObject* gameObject = nullptr;  // the collider's object
    Transform* transform = nullptr;
    Vector3 point;
    Vector3 normal;
    Vector3 moveDirection;
    float moveLength = 0.0f;

    // To the live components of the controller's object that implement IControllerColliderHitHandler.
    void Send() const;
};

class IControllerColliderHitHandler {
public:
    virtual ~IControllerColliderHitHandler() = default;
    virtual void OnControllerColliderHit(const ControllerColliderHit& hit) = 0;
};

}  // namespace engine
