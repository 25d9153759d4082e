/*
 * Registers a baked transition and the per-layer collection of them with the type registry, tying
 * text names to member pointers; renaming a C++ member therefore leaves its registered name
 * unchanged until the string is edited too.
 */
#include "scene-components/identifiable/AnimatorTransition.h"

#include "engine/registry/TypeRegistry.h"

namespace CorvaneCore::Identifiable {

void AnimatorTransition::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<AnimatorTransition>("AnimatorTransition")
        .Field("transitionID", &AnimatorTransition::transitionID)
        .Field("transitionNormalizedDuration", &AnimatorTransition::transitionNormalizedDuration);
}

void AnimatorTransitionCollection::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<AnimatorTransitionCollection>("AnimatorTransitionCollection")
        .Field("transitions", &AnimatorTransitionCollection::transitions);
}

}  // namespace CorvaneCore::Identifiable
