/*
 * Forwards each call to the engine's particle system with the caller's options in the engine's
 * argument order. The helper holds no state, so the outcome depends only on the system passed in.
 */
#include "scene-components/particles/ParticleSystemHelper.h"

namespace CorvaneCore::Utility {

void ParticleSystemHelper::SimulateNonAlloc(engine::ParticleSystem* system, float t, bool withChildren, bool restart,
                                            bool fixedTimeStep) {
    if (system) system->Simulate(t, withChildren, restart, fixedTimeStep);
}
void ParticleSystemHelper::PlayNonAlloc(engine::ParticleSystem* system, bool withChildren) {
    if (system) system->Play(withChildren);
}
void ParticleSystemHelper::PauseNonAlloc(engine::ParticleSystem* system, bool withChildren) {
    if (system) system->Pause(withChildren);
}
void ParticleSystemHelper::StopNonAlloc(engine::ParticleSystem* system, bool withChildren,
                                        engine::ParticleSystemStopBehavior stopBehavior) {
    if (system) system->Stop(withChildren, stopBehavior);
}
void ParticleSystemHelper::ClearNonAlloc(engine::ParticleSystem* system, bool withChildren) {
    if (system) system->Clear(withChildren);
}
bool ParticleSystemHelper::IsAliveNonAlloc(const engine::ParticleSystem* system, bool withChildren) {
    // The null test must stay on the left: it short-circuits, so a null system gives false without
    // being dereferenced.
    return system && system->IsAlive(withChildren);
}

}  // namespace CorvaneCore::Utility
