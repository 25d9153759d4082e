#pragma once

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "scene-components/forwarders/EventForwarder.h"

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::Utility {

// Compiled once, in EventForwarderInstances.cpp, rather than in every file that uses the forwarder.
extern template class SafeAction<engine::GameObject*, engine::Collider*>;
extern template class EventForwarder<engine::GameObject*, engine::Collider*>;

// Raises TriggerEnter when another 3D collider enters the object's trigger, with that collider.
class OnTriggerEnterEventForwarder : public EventForwarder<engine::GameObject*, engine::Collider*> {
public:
    void AddTriggerEnter(const Handler& handler) { Subscribe(handler); }
    void RemoveTriggerEnter(const Handler& handler) { Unsubscribe(handler); }

    void OnTriggerEnter(engine::Collider* other) override;

    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore::Utility
