#pragma once

namespace engine {

class Collider2D;
struct Collision2D;

enum class ContactPhase { Enter = 0, Stay = 1, Exit = 2 };

// Where 2D contacts enter the engine. Each call reaches the live components of the receiving collider's object
// that implement IPhysics2DHandler, in component order; a disabled collider hears nothing.
class Physics2D {
public:
    // `self` is the receiver's collider; `collision` describes the other side (its otherCollider is `self`).
    static void RaiseCollision(ContactPhase phase, Collider2D* self, const Collision2D& collision);
    static void RaiseTrigger(ContactPhase phase, Collider2D* self, Collider2D* other);
};

}  // namespace engine
