/*
 * Registers the mixer type by name under PlayableBehaviour; it adds no fields or methods to the
 * registry.
 */
#include "scene-components/timeline/InvokeMethodMixerBehaviour.h"

#include "engine/registry/TypeRegistry.h"

namespace CorvaneCore::Timeline {

void InvokeMethodMixerBehaviour::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<InvokeMethodMixerBehaviour, engine::PlayableBehaviour>("InvokeMethodMixerBehaviour");
}

}  // namespace CorvaneCore::Timeline
