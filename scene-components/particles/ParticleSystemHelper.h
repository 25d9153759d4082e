#pragma once

#include "engine/particles/ParticleSystem.h"

namespace CorvaneCore::Utility {

// Particle-system operations with every option spelt out (the wrappers act on their own system only, never on
// its children). A missing system does nothing and is not alive.
class ParticleSystemHelper {
public:
    static void SimulateNonAlloc(engine::ParticleSystem* system, float t, bool withChildren, bool restart,
                                 bool fixedTimeStep);
    static void PlayNonAlloc(engine::ParticleSystem* system, bool withChildren);
    static void PauseNonAlloc(engine::ParticleSystem* system, bool withChildren);
    static void StopNonAlloc(engine::ParticleSystem* system, bool withChildren,
                             engine::ParticleSystemStopBehavior stopBehavior);
    static void ClearNonAlloc(engine::ParticleSystem* system, bool withChildren);
    static bool IsAliveNonAlloc(const engine::ParticleSystem* system, bool withChildren);
};

}  // namespace CorvaneCore::Utility
