/*
 * Takes an agent through stages kept in two flags: ask for a path until one is granted, move once
 * a frame, then do nothing more once arrived_ is set.
 */
#include "scene-components/navigation/WalkToDestination.h"

#include "engine/registry/TypeRegistry.h"
#include "scene-components/navigation/ManualNavMeshAgent.h"

namespace CorvaneCore {

void WalkToDestination::Update() {
    if (!agent || arrived_) return;
    if (!hasPath_) hasPath_ = agent->TrySetDestination(destination);
    if (!hasPath_) return;
    // Checked before Move, so an object already there takes no step.
    if (agent->IsDestinationReached()) {
        arrived_ = true;
        return;
    }
    agent->Move();
}

void WalkToDestination::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<WalkToDestination, engine::Behaviour>("WalkToDestination")
        .Field("agent", &WalkToDestination::agent)
        .Field("destination", &WalkToDestination::destination);
}

}  // namespace CorvaneCore
