#pragma once

#include "scene-components/identifiable/StateBehaviour.h"

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::Identifiable {

// A state behaviour with an on/off switch for what it controls (a collider, a renderer). The switch is named
// ControlledEnabled, not Enabled: the component's own enabled flag (Behaviour::Enabled) means something else, and
// hiding it would let the same call mean two things depending on the pointer's type.
class EnableableStateBehaviour : public StateBehaviour {
public:
    virtual bool ControlledEnabled() const = 0;
    virtual void SetControlledEnabled(bool enabled) = 0;
    // The same switch under its other name.
    virtual bool IsActive() const { return ControlledEnabled(); }
    virtual void SetIsActive(bool active) { SetControlledEnabled(active); }

    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore::Identifiable
