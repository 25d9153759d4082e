/*
 * Enters a component into the manager's map at its first frame and registers its scene data
 * fields.
 */
#include "scene-components/identifiable/IdentifiableBehaviour.h"

#include "engine/registry/TypeRegistry.h"
#include "scene-components/identifiable/IdentifiableManager.h"

namespace CorvaneCore::Identifiable {

void IdentifiableBehaviour::Start() {
    // Setup runs first so that an identifier it assigns is the one Register stores the component
    // under.
    StartSetup();
    Register();
}

void IdentifiableBehaviour::Register() { LegacyManagers::IdentifiableManager::Add(static_cast<IIdentifiable*>(this)); }

void IdentifiableBehaviour::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<IdentifiableBehaviour, engine::Behaviour>("IdentifiableBehaviour")
        .Field("identifier", &IdentifiableBehaviour::identifier)
        .Field("lockBehaviourTriggers", &IdentifiableBehaviour::lockBehaviourTriggers);
}

}  // namespace CorvaneCore::Identifiable
