#pragma once

#include "engine/core/GameObject.h"
#include "engine/particles/IParticleTriggerHandler.h"
#include "scene-components/forwarders/EventForwarder.h"

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::Utility {

// Compiled once, in EventForwarderInstances.cpp, rather than in every file that uses the forwarder.
extern template class SafeAction<engine::GameObject*>;
extern template class EventForwarder<engine::GameObject*>;

// Raises ParticleTrigger when particles of the object's particle system meet its trigger volumes.
class OnParticleTriggerEventForwarder : public EventForwarder<engine::GameObject*>,
                                        public engine::IParticleTriggerHandler {
public:
    void AddParticleTrigger(const Handler& handler) { Subscribe(handler); }
    void RemoveParticleTrigger(const Handler& handler) { Unsubscribe(handler); }

    void OnParticleTrigger() override;

    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore::Utility
