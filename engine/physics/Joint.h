#pragma once

#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Rigidbody;
class TypeRegistry;

// A joint between the object's body and `connectedBody`. The physics world does not simulate joints: whatever
// finds the force on one past `breakForce` (or the torque past `breakTorque`) calls Break, the object's components
// hear OnJointBreak (IJointBreakHandler) with that force, and the joint goes at the end of the frame.
class Joint : public Component {
public:
    Ref<Rigidbody> connectedBody;
    float breakForce = std::numeric_limits<float>::infinity();
    float breakTorque = std::numeric_limits<float>::infinity();

    void Break(float force);

    static void RegisterType(TypeRegistry& registry);
};

// A component that hears its object's joints break.
class IJointBreakHandler {
public:
    virtual ~IJointBreakHandler() = default;
    virtual void OnJointBreak(float breakForce) = 0;
};

}  // namespace engine
