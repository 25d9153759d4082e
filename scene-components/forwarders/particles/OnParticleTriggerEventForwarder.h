#pragma once

#include "engine/core/GameObject.h"
#include "engine/particles/IParticleTriggerHandler.h"
#include "scene-components/forwarders/EventForwarder.h"

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::Utility {

// Raises ParticleTrigger when particles of the object's particle system meet its trigger volumes.
class OnParticleTriggerEventForwarder : public EventForwarder<engine::GameObject*>,
                                        public engine::IParticleTriggerHandler {
public:
    void AddParticleTrigger(const Handler& handler) { Subscribe(handler); }
    void RemoveParticleTrigger(const Handler& handler) { Unsubscribe(handler); }

    void OnParticleTrigger() override { Raise(GetGameObject()); }

    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore::Utility
