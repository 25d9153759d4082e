#include "scene-components/interpolation/BehaviourMoveTarget.h"

#include "engine/registry/TypeRegistry.h"

namespace CorvaneCore {

void BehaviourMoveTarget::RegisterType(engine::TypeRegistry& registry) {
    // The base's fields are registered here, on the type data spells, so that each is read straight into it.
    registry.Register<BehaviourMoveTarget, MoveTarget>("BehaviourMoveTarget")
        .Field("ignoreY", &BehaviourMoveTarget::ignoreY)
        .Field("transformTarget", &BehaviourMoveTarget::transformTarget)
        .Field("type", &BehaviourMoveTarget::type)
        .Field("positionVector", &BehaviourMoveTarget::positionVector);
}

}  // namespace CorvaneCore
