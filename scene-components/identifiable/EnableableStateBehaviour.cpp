/*
 * Registers the switchable state behaviour as a type derived from StateBehaviour, adding no fields
 * of its own.
 */
#include "scene-components/identifiable/EnableableStateBehaviour.h"

#include "engine/registry/TypeRegistry.h"

namespace CorvaneCore::Identifiable {

void EnableableStateBehaviour::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<EnableableStateBehaviour, StateBehaviour>("EnableableStateBehaviour");
}

}  // namespace CorvaneCore::Identifiable
