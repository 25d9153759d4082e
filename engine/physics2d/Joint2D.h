#pragma once

#include <limits>

#include "engine/core/Component.h"

namespace engine {

class TypeRegistry;

// A 2D joint of an object. Nothing simulates it; whatever does calls Break when the force on it passed
// `breakForce` (or the torque `breakTorque`): the object's components hear OnJointBreak2D, then the joint goes.
class Joint2D : public Component {
public:
    float breakForce = std::numeric_limits<float>::infinity();
    float breakTorque = std::numeric_limits<float>::infinity();

    void Break();

    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
