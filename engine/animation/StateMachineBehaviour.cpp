/*
 * Registers the behaviour base type under Object, with no data fields of its own.
 */
#include "engine/animation/StateMachineBehaviour.h"

#include "engine/registry/TypeBuilder.h"

namespace engine {

void StateMachineBehaviour::RegisterType(TypeRegistry& registry) {
    registry.Register<StateMachineBehaviour, Object>("StateMachineBehaviour");
}

}  // namespace engine
