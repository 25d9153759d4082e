#pragma once

#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

class ParticleSystem;

// Steps every live particle system once a frame, after the after-frame calls (so emitters are where the frame
// left them) and before drawing, in the order the systems woke.
class ParticleSimulation : public EngineSystem {
public:
    ParticleSimulation();
    ~ParticleSimulation() override;

    // The current runtime's system, added to it on first use.
    static ParticleSimulation& Get();
    // Null when the current runtime has none.
    static ParticleSimulation* Find();

    unsigned Stages() const override { return StageBit(EngineStage::AfterFrame); }
    // After the other after-frame systems: layout and listeners do not move emitters.
    int StageOrder(EngineStage) const override { return 100; }
    void AfterFrame(float deltaTime) override;
    void ComponentDestroyed(Component* component) override;

    void Add(ParticleSystem* system);
    void Remove(ParticleSystem* system);
    const std::vector<ParticleSystem*>& Systems() const { return systems_; }

private:
    std::vector<ParticleSystem*> systems_;
};

}  // namespace engine
