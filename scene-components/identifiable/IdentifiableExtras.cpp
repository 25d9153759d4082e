/*
 * Passes components on to the scene's manager; the pointer's static type picks the overload, and
 * only a StateBehaviour pointer leads to the state list.
 */
#include "scene-components/identifiable/IdentifiableExtras.h"

#include "scene-components/identifiable/IdentifiableManager.h"
#include "scene-components/identifiable/IdentifiableStateExtras.h"
#include "scene-components/identifiable/StateBehaviour.h"

namespace CorvaneCore::Identifiable {

void IdentifiableExtras::RegisterIdentifiable(IIdentifiable* identifiable) {
    LegacyManagers::IdentifiableManager::Add(identifiable);
}

void IdentifiableExtras::RegisterIdentifiable(StateBehaviour* behaviour) {
    // Null is tested first because IgnoreIdentifier takes a reference.
    if (!behaviour || IdentifiableStateExtras::IgnoreIdentifier(*behaviour)) return;
    LegacyManagers::IdentifiableManager::Add(behaviour);
}

}  // namespace CorvaneCore::Identifiable
