#pragma once

#include "scene-components/identifiable/IdentifiableBehaviour.h"

namespace engine {
class GameObject;
class Transform;
class TypeRegistry;
}  // namespace engine

namespace CorvaneCore::Identifiable {

// An identifiable component that writes its state to a record (GetState) and reads it back (SetState). It
// registers in the manager's map and in its list of state behaviours unless its type or identifier says it takes
// no part (IdentifiableStateExtras::IgnoreIdentifier).
class StateBehaviour : public IdentifiableBehaviour, public IIdentifiableState {
public:
    // -1 for NoSaveStateAndNoIdentifier, else the identifier from scene data.
    int16_t Identifier() const override;
    IIdentifiableStateType StateBehaviourType() const override { return IIdentifiableStateType::Normal; }

    void StartSetup() override;
    void Register() override;

    // Whether the component was active and enabled at its first frame.
    bool WasEnabledAtStart() const { return wasEnabledAtStart_; }
    void SetWasEnabledAtStart(bool value) { wasEnabledAtStart_ = value; }

    // The component's transform and object, read each time (nothing is cached).
    engine::Transform* CachedTransform() const;
    engine::GameObject* CachedObject() const;

    static void RegisterType(engine::TypeRegistry& registry);

private:
    bool wasEnabledAtStart_ = false;
};

}  // namespace CorvaneCore::Identifiable
