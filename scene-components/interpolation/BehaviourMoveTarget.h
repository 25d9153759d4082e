#pragma once

#include "scene-components/interpolation/MoveTarget.h"

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore {

// A move's end point whose vector is set in scene data. A new one is a Transform end point without a target,
// ignoreY off and a zero vector.
class BehaviourMoveTarget : public MoveTarget {
public:
    engine::Vector3 positionVector;

    engine::Vector3 PositionVector() const override { return positionVector; }

    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore
