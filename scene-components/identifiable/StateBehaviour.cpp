/*
 * Works out the identifier a state component goes by, hands the component over for registration,
 * and notes during setup whether it was running.
 */
#include "scene-components/identifiable/StateBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/registry/TypeRegistry.h"
#include "scene-components/identifiable/IdentifiableExtras.h"
#include "scene-components/identifiable/IdentifiableStateExtras.h"

namespace CorvaneCore::Identifiable {

int16_t StateBehaviour::Identifier() const {
    return IdentifiableStateExtras::GetIdentifierByType(StateBehaviourType(), identifier);
}

void StateBehaviour::StartSetup() {
    IdentifiableBehaviour::StartSetup();
    // Sampled once the base setup has finished; enabling or disabling the component afterwards
    // does not update it.
    wasEnabledAtStart_ = IsActiveAndEnabled();
}

void StateBehaviour::Register() { IdentifiableExtras::RegisterIdentifiable(this); }

engine::Transform* StateBehaviour::CachedTransform() const { return GetTransform(); }
engine::GameObject* StateBehaviour::CachedObject() const { return GetGameObject(); }

void StateBehaviour::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<StateBehaviour, IdentifiableBehaviour>("StateBehaviour");
}

}  // namespace CorvaneCore::Identifiable
