#pragma once

namespace engine {

// A component on a particle system's object, told once a step when particles met the system's trigger volumes
// in a way its ParticleTriggerModule answers with a Callback.
class IParticleTriggerHandler {
public:
    virtual ~IParticleTriggerHandler() = default;
    virtual void OnParticleTrigger() = 0;
};

}  // namespace engine
