#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace Corvane::Launcher {

// Keeps the audio source on its object sounding while the listener's audio is paused (the host game may pause
// it; the launcher's music and interface sounds go on).
class IgnoreListenerPause final : public engine::Behaviour {
public:
    static void RegisterType(engine::TypeRegistry& registry);

    void Awake() override;
};

}  // namespace Corvane::Launcher
