/*
 * Registers the base type of playable code under Object, without any fields.
 */
#include "engine/sequencer/PlayableBehaviour.h"

#include "engine/registry/TypeRegistry.h"

namespace engine {

void PlayableBehaviour::RegisterType(TypeRegistry& registry) {
    registry.Register<PlayableBehaviour, Object>("PlayableBehaviour");
}

}  // namespace engine
