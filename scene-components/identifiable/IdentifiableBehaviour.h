#pragma once

#include <cstdint>

#include "core/utility/IErrorCheck.h"
#include "engine/core/Behaviour.h"
#include "scene-components/identifiable/IIdentifiable.h"

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::Identifiable {

// Base of the library's components that carry an identifier. At its first frame it runs StartSetup, then
// Register, which hands it to the scene's IdentifiableManager (the manager refuses the reserved identifiers).
// Subclasses that override Start call IdentifiableBehaviour::Start (or StartSetup and Register) first.
class IdentifiableBehaviour : public engine::Behaviour, public virtual IIdentifiable, public Utility::IErrorCheck {
public:
    int16_t identifier = 0;
    // Kept for scene data; nothing reads it.
    bool lockBehaviourTriggers = false;

    int16_t Identifier() const override { return identifier; }
    virtual void SetIdentifier(int16_t value) { identifier = value; }

    void Start() override;
    virtual void StartSetup() {}
    virtual void Register();

    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore::Identifiable
