#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class TypeRegistry;
}

// Each time it is enabled, the object's toggle and its ToggleImage show whether the sound is on.
class SoundButtonBinding : public engine::Behaviour {
public:
    void OnEnable() override;
    static void RegisterType(engine::TypeRegistry& registry);
};
