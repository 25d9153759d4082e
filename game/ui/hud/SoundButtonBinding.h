#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class TypeRegistry;
}

// Each time it is enabled, and whenever a button that switches the sound asks, the object's toggle and its
// ToggleImage show whether the sound is on.
class SoundButtonBinding : public engine::Behaviour {
public:
    void OnEnable() override { Refresh(); }
    void Refresh();
    static void RegisterType(engine::TypeRegistry& registry);
};
