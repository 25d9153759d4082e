#pragma once

namespace engine {

class Collider2D;
class Joint2D;
struct Collision2D;

// A component that takes its object's 2D contact, trigger and joint callbacks; it overrides the ones it wants.
class IPhysics2DHandler {
public:
    virtual ~IPhysics2DHandler() = default;
    virtual void OnCollisionEnter2D(const Collision2D& collision) {}
    virtual void OnCollisionStay2D(const Collision2D& collision) {}
    virtual void OnCollisionExit2D(const Collision2D& collision) {}
    virtual void OnTriggerEnter2D(Collider2D* other) {}
    virtual void OnTriggerStay2D(Collider2D* other) {}
    virtual void OnTriggerExit2D(Collider2D* other) {}
    virtual void OnJointBreak2D(Joint2D* joint) {}
};

}  // namespace engine
