/*
 * Keeps a list of awake particle systems and steps the live ones once a frame, each on the clock
 * its main module chooses. Systems join in RunAwake and leave through their destructor or
 * ComponentDestroyed, since the list holds plain pointers that keep nothing alive.
 */
#include "engine/particles/ParticleSimulation.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"

namespace engine {

ParticleSimulation::ParticleSimulation() = default;

ParticleSimulation::~ParticleSimulation() = default;

ParticleSimulation& ParticleSimulation::Get() {
    if (ParticleSimulation* simulation = Find()) return *simulation;
    return *Runtime::Get().AddSystem(std::make_unique<ParticleSimulation>());
}

ParticleSimulation* ParticleSimulation::Find() { return Runtime::FindSystem<ParticleSimulation>(); }

void ParticleSimulation::Add(ParticleSystem* system) {
    // A system listed twice would be stepped twice a frame.
    if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}

void ParticleSimulation::Remove(ParticleSystem* system) { std::erase(systems_, system); }

void ParticleSimulation::ComponentDestroyed(Component* component) {
    std::erase_if(systems_, [component](ParticleSystem* s) { return static_cast<Component*>(s) == component; });
}

void ParticleSimulation::AfterFrame(float deltaTime) {
    if (systems_.empty()) return;
    // Collision and trigger handlers may make and destroy systems while we walk.
    std::vector<Ref<ParticleSystem>> systems(systems_.begin(), systems_.end());
    const float unscaled = Time::UnscaledDeltaTime();
    for (const Ref<ParticleSystem>& ref : systems) {
        ParticleSystem* s = ref.Get();
        // A handler run by an earlier system may have destroyed this one; an inactive one stays
        // listed but stands still.
        if (!s || !s->IsLive()) continue;
        s->Step(s->main.useUnscaledTime ? unscaled : deltaTime);
    }
}

}  // namespace engine
