#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace engine {

class TypeRegistry;

// A flat collision shape of an object, for 2D contacts. The engine has no 2D simulation: contacts and triggers
// between 2D colliders are raised through Physics2D by whatever simulates them (tests do), and reach the
// components of the collider's object that take them (ICollision2DHandler).
class Collider2D : public Component {
public:
    bool enabled = true;
    bool isTrigger = false;
    Vector2 offset;

    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
